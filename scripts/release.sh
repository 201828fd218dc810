#!/usr/bin/env bash
# Makes the download, build/release/velmora-<version>-win64.zip: one folder
# velmora-<version>/ with the stripped velmora.exe, readme.txt (Shift-JIS,
# CR LF) and licenses/. Builds what is missing first. The same tree gives the
# same bytes: every time in the zip and in the exe's header is one time, the
# tree's (see tree_time below). Prints the zip's path and SHA-256 as its last
# line.
#
#   scripts/release.sh [--build DIR] [--exe EXE] [--out DIR]
#
#   --build DIR  the Windows build tree to take TagLib and the version from
#                (its CMakeCache.txt), used as it is: nothing is built.
#                Without it build/win is brought up to date first.
#   --exe EXE    the linked velmora.exe to pack (default: the build tree's);
#                only read: a copy of it is stripped.
#   --out DIR    where the zip goes (default build/release).
set -euo pipefail
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
die() { echo "release: $*" >&2; exit 1; }

build="" exe="" out=""
while [ $# -gt 0 ]; do
  case $1 in
    --build | --exe | --out)
      [ $# -ge 2 ] || die "$1 needs a path"
      # Paths are the caller's, taken before the move to the tree's top.
      printf -v "${1#--}" '%s' "$(realpath -m -- "$2")"
      shift 2 ;;
    *) die "unknown argument '$1' (scripts/release.sh [--build DIR] [--exe EXE] [--out DIR])" ;;
  esac
done
cd "$root"

# The one time of the zip's entries and the exe's header: SOURCE_DATE_EPOCH
# when the caller sets it (the usual meaning of that variable), else the time
# of this tree's last commit, else (a tree fetched without git, or with no
# history) the newest file time of the tree's own files, with a warning: the
# same files with the same times still give the same bytes.
tree_time() {
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] ||
      die "SOURCE_DATE_EPOCH is '$SOURCE_DATE_EPOCH', not a count of seconds since 1970-01-01 UTC"
    epoch=$SOURCE_DATE_EPOCH
    echo "release: the zip's times from SOURCE_DATE_EPOCH ($(date -u -d "@$epoch" '+%F %T UTC'))" >&2
    return
  fi
  local top=
  # Only this tree's own history: a copy lying inside another repository
  # must not take that one's commit time.
  if command -v git >/dev/null && top=$(git rev-parse --show-toplevel 2>/dev/null) && [ "$top" = "$root" ] &&
    epoch=$(git log -1 --format=%ct 2>/dev/null) && [ -n "$epoch" ]; then
    if [ -n "$(git status --porcelain --untracked-files=normal -- . ':!build')" ]; then
      echo "release: WARNING: the work tree differs from commit $(git rev-parse --short HEAD): this zip is not that commit's" >&2
    fi
    return
  fi
  epoch=$(find . \( -path ./build -o -path ./.git \) -prune -o -type f -printf '%T@\n' | sort -n | tail -n 1)
  epoch=${epoch%.*}
  [[ $epoch =~ ^[0-9]+$ ]] || die "no file in $root to take a time from"
  echo "release: WARNING: no git history here and no SOURCE_DATE_EPOCH: the zip's times are the newest file's ($(date -u -d "@$epoch" '+%F %T UTC')); set SOURCE_DATE_EPOCH to the commit's time to match its zip" >&2
}
tree_time

if [ -z "$build" ]; then
  build=$root/build/win
  scripts/build.sh win >&2
fi
exe=${exe:-$build/velmora.exe}
out=${out:-build/release}
[ -f "$exe" ] || die "no program at $exe: build the Windows tree"

cache=$build/CMakeCache.txt
[ -f "$cache" ] || die "no $cache: --build names a Windows build tree"
# The TagLib the exe was linked with, for its licence and source version.
taglib=$(sed -n 's/^VELMORA_TAGLIB:PATH=//p' "$cache")
[ -f "$taglib/.velmora-stamp" ] || die "no TagLib build at '$taglib' (from $cache)"
# The version the dialog shows: major.minor.revision of project(VERSION).
project_version() { sed -n "s/^CMAKE_PROJECT_VERSION_$1:STATIC=//p" "$cache"; }
version="$(project_version MAJOR).$(project_version MINOR).$(project_version TWEAK)"
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || die "no project version in $cache (got '$version')"

stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage"
# strip writes the time it runs into the header unless told the tree's.
SOURCE_DATE_EPOCH=$epoch x86_64-w64-mingw32-strip -o "$stage/velmora.exe" "$exe"
# The size as the build gives it, not a figure written down somewhere.
echo "release: velmora.exe as packed (stripped): $(stat -c %s "$stage/velmora.exe") bytes" >&2
zip=$out/velmora-$version-win64.zip
python3 scripts/release_zip.py --exe "$stage/velmora.exe" --taglib "$taglib" \
  --version "$version" --epoch "$epoch" --out "$zip"
rm -rf "$stage"
sha256sum "$zip"
