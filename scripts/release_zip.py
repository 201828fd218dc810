#!/usr/bin/env python3
"""Packs the download zip from a stripped velmora.exe, the readme's UTF-8
source and the licence texts of what the exe links.

    release_zip.py --exe EXE --taglib PREFIX --version 1.0.7 --epoch SECONDS --out ZIP [--readme UTF8]

Every entry has the same time (the commit's), the same attributes and a
fixed order, so the same inputs give the same bytes.
"""
import argparse
import os
import subprocess
import sys
import time
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOC = "/usr/share/doc"


def die(message):
    sys.exit(f"release_zip: {message}")


def read_text(path):
    try:
        with open(path, encoding="utf-8", newline="") as f:
            return f.read()
    except OSError as e:
        die(f"cannot read {path}: {e.strerror}")


def package_version(package):
    run = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", package],
                         capture_output=True, text=True)
    if run.returncode != 0 or not run.stdout:
        die(f"the Debian package {package} is not installed")
    return run.stdout


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n")


def readme_bytes(path, version):
    text = read_text(path)
    if "\r" in text:
        die(f"{path}: keep the source with LF line ends")
    if version not in text:
        die(f"{path} does not mention version {version}: add it to the history")
    # A character must come back as itself: Python's codec also writes a
    # few look-alikes (U+301C as the full-width tilde) that read back as others.
    for number, line in enumerate(text.split("\n"), 1):
        for column, char in enumerate(line, 1):
            try:
                fits = char.encode("cp932").decode("cp932") == char
            except UnicodeEncodeError:
                fits = False
            if not fits:
                die(f"{path}:{number}:{column}: {char!r} (U+{ord(char):04X}) has no place in code page 932")
    return crlf(text).encode("cp932")


def section(text, first, last, where):
    """The lines from the one starting with FIRST to the one starting with LAST."""
    lines = text.split("\n")
    try:
        start = next(i for i, l in enumerate(lines) if l.startswith(first))
        end = next(i for i in range(start, len(lines)) if lines[i].startswith(last))
    except StopIteration:
        die(f"{where}: no section from {first!r} to {last!r} (the file changed?)")
    return "\n".join(lines[start:end + 1]) + "\n"


def from_package(package, title):
    path = os.path.join(DOC, package, "copyright")
    head = (f"{title}\n\nFrom {path} of the Debian package {package} "
            f"{package_version(package)}, which the build linked:\n\n")
    return head + read_text(path)


def licences(taglib):
    stamp = read_text(os.path.join(taglib, ".velmora-stamp"))
    taglib_version = next((l[len("version="):] for l in stamp.split("\n") if l.startswith("version=")), None)
    if not taglib_version:
        die(f"{taglib}/.velmora-stamp names no version")
    mpl = os.path.join(taglib, "share", "licenses", "taglib", "COPYING.MPL")
    gcc = os.path.join(DOC, "gcc-mingw-w64-base", "copyright")
    gcc_text = read_text(gcc)
    return {
        "velmora.txt": read_text(os.path.join(ROOT, "LICENSE")),
        "taglib.txt": (
            "TagLib, which reads the titles of music files, is linked into velmora.exe\n"
            "statically and used under the Mozilla Public License 1.1 (TagLib is also\n"
            "offered under the LGPL 2.1; Velmora takes the MPL option).\n\n"
            f"Its source code: the Debian source package taglib, version {taglib_version}\n"
            f"(`apt-get source taglib={taglib_version}` on Debian 12), built unchanged but\n"
            "for Debian's patch 0001 (the bundled utf8-cpp headers are used instead of\n"
            "the system's).\n\n"
            f"The licence, COPYING.MPL from that source package:\n\n" + read_text(mpl)),
        "zlib.txt": from_package("libz-mingw-w64-dev", "zlib, linked into velmora.exe statically (through TagLib)."),
        "mingw-w64.txt": from_package(
            "mingw-w64-x86-64-dev",
            "The MinGW-w64 runtime (start-up code, C library glue, import libraries) and\n"
            "winpthreads, linked into velmora.exe statically."),
        "gcc-runtime.txt": (
            "libstdc++ and libgcc, the C++ and GCC runtime libraries, are linked into\n"
            "velmora.exe statically. They are under the GNU General Public License,\n"
            "version 3 or later, with the GCC Runtime Library Exception 3.1, which\n"
            "lets a program compiled by GCC carry them under the program's own terms.\n\n"
            f"From {gcc} of the Debian package gcc-mingw-w64-base "
            f"{package_version('gcc-mingw-w64-base')}, which the build's compiler comes with:\n\n"
            + section(gcc_text, "The following runtime libraries are licensed", " - libgfortran", gcc)
            + "\n" + section(gcc_text, "GCC RUNTIME LIBRARY EXCEPTION",
                             "requirements of the license of GCC.", gcc)),
    }


def entry(name, epoch, mode):
    # DOS times go from 1980 and carry no time zone: the commit's UTC time.
    stamp = time.gmtime(max(epoch, 315532800))
    info = zipfile.ZipInfo(name, date_time=stamp[:6])
    info.create_system = 3
    info.external_attr = mode << 16
    if name.endswith("/"):
        info.external_attr |= 0x10
    else:
        info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--taglib", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--epoch", required=True, type=int)
    parser.add_argument("--out", required=True)
    parser.add_argument("--readme", default=os.path.join(ROOT, "dist", "readme.txt"))
    args = parser.parse_args()

    top = f"velmora-{args.version}/"
    with open(args.exe, "rb") as f:
        exe = f.read()
    files = {top + "velmora.exe": (exe, 0o755), top + "readme.txt": (readme_bytes(args.readme, args.version), 0o644)}
    for name, text in licences(args.taglib).items():
        files[top + "licenses/" + name] = (crlf(text).encode("utf-8"), 0o644)
    dirs = {top, top + "licenses/"}

    tmp = args.out + ".tmp"
    with zipfile.ZipFile(tmp, "w") as z:
        for name in sorted(dirs | set(files)):
            if name in dirs:
                z.writestr(entry(name, args.epoch, 0o755), b"")
            else:
                data, mode = files[name]
                z.writestr(entry(name, args.epoch, mode), data, compresslevel=9)
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()
