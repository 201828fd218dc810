#!/usr/bin/env python3
"""Bytes each library puts into an exe, from the GNU ld link map of its link.

    scripts/size-by-library.py velmora.map [exe]

Counts the input sections the map places in the image (no .bss, no debug
sections), by the archive they came from; with the exe, also its size on disk.
"""
import os
import re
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


def sizes(map_path):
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
