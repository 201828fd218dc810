#!/usr/bin/env bash
# Makes the download, build/release/velmora-<version>-win64.zip: one folder
# velmora-<version>/ with the stripped velmora.exe, readme.txt (Shift-JIS,
# CR LF) and licenses/. Builds what is missing first. The same commit gives
# the same bytes: every time in the zip and in the exe's header is the
# commit's. Prints the zip's path and SHA-256 as its last line.
set -euo pipefail
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
cd "$root"
die() { echo "release: $*" >&2; exit 1; }

epoch=$(git log -1 --format=%ct 2>/dev/null) || die "not a git checkout: the zip's times come from the commit"
if [ -n "$(git status --porcelain --untracked-files=normal -- . ':!build')" ]; then
  echo "release: WARNING: the work tree differs from commit $(git rev-parse --short HEAD): this zip is not that commit's" >&2
fi

scripts/build.sh win >&2

cache=build/win/CMakeCache.txt
# The TagLib the exe was linked with, for its licence and source version.
taglib=$(sed -n 's/^VELMORA_TAGLIB:PATH=//p' "$cache")
[ -f "$taglib/.velmora-stamp" ] || die "no TagLib build at '$taglib' (from $cache)"
# The version the dialog shows: major.minor.revision of project(VERSION).
project_version() { sed -n "s/^CMAKE_PROJECT_VERSION_$1:STATIC=//p" "$cache"; }
version="$(project_version MAJOR).$(project_version MINOR).$(project_version TWEAK)"
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || die "no project version in $cache (got '$version')"

out=build/release
stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage"
# strip writes the time it runs into the header unless told the commit's.
SOURCE_DATE_EPOCH=$epoch x86_64-w64-mingw32-strip -o "$stage/velmora.exe" build/win/velmora.exe
zip=$out/velmora-$version-win64.zip
python3 scripts/release_zip.py --exe "$stage/velmora.exe" --taglib "$taglib" \
  --version "$version" --epoch "$epoch" --out "$zip"
rm -rf "$stage"
sha256sum "$zip"
