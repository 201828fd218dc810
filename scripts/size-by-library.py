#!/usr/bin/env python3
"""Bytes each library puts into an exe, from the link map of its link.

    scripts/size-by-library.py velmora.map [exe]

Reads the map of GNU ld or of lld (configure with -DVELMORA_LINK_MAP=ON, or
build with VELMORA_LINK_MAP=1 scripts/build.sh: build/win/velmora.map).
Counts the input sections the map places in the image (no .bss, no debug
sections), by the archive they came from; with the exe, also its size on disk.
Code that lld optimised at the link (the program and TagLib as one object)
is told apart by the name of each function's or datum's section.
"""
import os
import re
import subprocess
import sys

# An input section: " .text  0x0000000140001000  0x1a4 path/libfoo.a(bar.o)";
# a long section name sits alone on its line and the rest follows on the next.
PLACED = re.compile(r"^ (\S+)?\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$")
NAME_ALONE = re.compile(r"^ (\S+)$")
GROUPS = [
    ("libcrypto", re.compile(r"libcrypto\.a$")),
    ("libstdc++", re.compile(r"libstdc\+\+\.a$")),
    ("TagLib", re.compile(r"libtag\.a$")),
    ("zlib", re.compile(r"libz\.a$")),
    ("C runtime (mingw-w64, libgcc, winpthread)", re.compile(r"(libmingw\w*|libmsvcrt\w*|libgcc\w*|libwinpthread|libucrt\w*|crt\w*\.o|libmoldname)(\.a)?$")),
    ("resources (pictures, icons, version)", re.compile(r"\.res$")),
    ("program", re.compile(r"(libvelmora_\w+\.a|\.obj)$")),
]


def group_of(path):
    archive = path.split("(", 1)[0].strip()
    name = os.path.basename(archive)
    for group, pattern in GROUPS:
        if pattern.search(name):
            return group
    return "system imports and the rest"


# lld: "Address Size Align Out In Symbol"; an input section is indented 9
# and names only the archive member it came from; its symbols follow,
# indented 17.
LLD_HEADER = re.compile(r"^\s*Address\s+Size\s+Align\s+Out\s+In\s+Symbol")
LLD_PLACED = re.compile(r"^[0-9a-f]+ ([0-9a-f]+) +\d+ {9}(\S.*)$")
LLD_SYMBOL = re.compile(r"^[0-9a-f]+ [0-9a-f]+ +\d+ {17}(\S.*)$")
LTO_OBJECT = re.compile(r"\.lto\.obj$|lto\.tmp$")
# Section names of link-time code end in the mangled name of what they hold.
TAGLIB_MANGLED = re.compile(r"\$.*6TagLib")
# The runtime's archives, found as the compiler finds them, by member name.
RUNTIME = [
    ("libstdc++", ["libstdc++.a", "libsupc++.a"]),
    ("C runtime (mingw-w64, libgcc, winpthread)",
     ["libmingw32.a", "libmingwex.a", "libmsvcrt.a", "libgcc.a", "libgcc_eh.a", "libwinpthread.a",
      "libmoldname.a"]),
    ("zlib", ["libz.a"]),
]
GCC = "x86_64-w64-mingw32-gcc-posix"


def runtime_members():
    members = {}
    for group, archives in RUNTIME:
        for archive in archives:
            try:
                path = subprocess.run([GCC, f"-print-file-name={archive}"], capture_output=True,
                                      text=True, check=True).stdout.strip()
                names = subprocess.run(["llvm-ar", "t", path], capture_output=True, text=True,
                                       check=True).stdout.split()
            except (OSError, subprocess.CalledProcessError):
                sys.exit(f"size-by-library: cannot list {archive} (is {GCC} installed?)")
            for name in names:
                members.setdefault(name, group)
    return members


def lld_sizes(lines):
    members = runtime_members()
    placed = []  # [source, section, size, symbols]
    for line in lines:
        line = line.rstrip("\n")
        m = LLD_PLACED.match(line)
        if m:
            source, _, section = m.group(2).partition(":(")
            placed.append([source, section.rstrip(")"), int(m.group(1), 16), []])
            continue
        m = LLD_SYMBOL.match(line)
        if m and placed:
            placed[-1][3].append(m.group(1))
    # An object of our own or of TagLib (both *.cpp.obj) is TagLib's when
    # any of its symbols is.
    taglib_objects = {src for src, _, _, syms in placed if any(s.startswith("TagLib::") for s in syms)}
    totals = {}
    for source, section, size, _ in placed:
        if not size or section.startswith((".bss", ".debug", ".tbss")):
            continue
        name = os.path.basename(source)
        if LTO_OBJECT.search(name):
            group = "TagLib" if TAGLIB_MANGLED.search(section) else "program"
        elif name in members:
            group = members[name]
        elif source in taglib_objects:
            group = "TagLib"
        elif name.endswith(".cpp.obj"):
            group = "program"
        else:
            group = group_of(source)
        totals[group] = totals.get(group, 0) + size
    return totals


def sizes(map_path):
    with open(map_path, encoding="utf-8", errors="replace") as f:
        first = f.readline()
        if LLD_HEADER.match(first):
            return lld_sizes(f)
    return gnu_sizes(map_path)


def gnu_sizes(map_path):
    totals = {}
    placing = False
    pending = None
    with open(map_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("Linker script and memory map"):
                placing = True
                continue
            if not placing:
                continue
            line = line.rstrip("\n")
            m = NAME_ALONE.match(line)
            if m and not line.startswith("  "):
                pending = m.group(1)
                continue
            m = PLACED.match(line)
            if not m:
                pending = None
                continue
            section = m.group(1) or pending
            pending = None
            if not section or section.startswith((".bss", ".debug", "COMMON", ".tbss")):
                continue
            size = int(m.group(2), 16)
            if size:
                group = group_of(m.group(3))
                totals[group] = totals.get(group, 0) + size
    return totals


def spaced(n):
    return f"{n:,}".replace(",", " ")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    totals = sizes(sys.argv[1])
    whole = sum(totals.values())
    print("| Library | Bytes | Share |")
    print("|---|---:|---:|")
    for group, size in sorted(totals.items(), key=lambda kv: -kv[1]):
        print(f"| {group} | {spaced(size)} | {100 * size / whole:.0f} % |")
    print(f"| all sections | {spaced(whole)} | |")
    if len(sys.argv) == 3:
        print(f"| the exe on disk | {spaced(os.path.getsize(sys.argv[2]))} | |")


if __name__ == "__main__":
    main()
