#!/usr/bin/env bash
# Sets up the machine and builds the trees: build/native (the program's
# logic and its tests, with sanitizers) and build/win (velmora.exe and the
# Windows-side tests, built by clang: the release build). Pass "win" to build
# only build/win, "win-gcc" for build/win-gcc, the same Windows side built by
# GCC (scripts/test.sh tests both). VELMORA_WERROR=1 makes every warning of
# the Windows trees an error (CI); a user's newer compiler with new warnings
# still builds without it. VELMORA_LINK_MAP=1 writes velmora.map beside the
# exe (scripts/size-by-library.py reads it).
set -euo pipefail
# The same tool output whatever the caller's locale (a bare machine sets
# none); C.UTF-8 always exists.
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
cd "$root"
what=${1:-all}
case $what in
  all | win | win-gcc) ;;
  *) echo "build: unknown tree '$what' (all, win or win-gcc)" >&2; exit 2 ;;
esac
on_off() { if [ "${1:-0}" = 1 ]; then echo ON; else echo OFF; fi; }
scripts/setup.sh
if [ "$what" = all ]; then
  cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/native
fi
# windows_tree DIR COMPILER TOOLCHAIN
windows_tree() {
  local taglib
  # A tree configured for the other compiler (build/win before clang) is
  # configured anew: CMake cannot change a tree's compiler in place.
  if [ -f "$1/CMakeCache.txt" ] && ! grep -q "^CMAKE_TOOLCHAIN_FILE:.*/cmake/$3\$" "$1/CMakeCache.txt"; then
    rm -rf "$1/CMakeCache.txt" "$1/CMakeFiles"
  fi
  taglib=$(scripts/build-taglib.sh "$2" | tail -n 1)
  cmake -S . -B "$1" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/$3" -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_TAGLIB="$taglib" -DCMAKE_COMPILE_WARNING_AS_ERROR="$(on_off "${VELMORA_WERROR:-0}")" \
    -DVELMORA_LINK_MAP="$(on_off "${VELMORA_LINK_MAP:-0}")" >/dev/null
  cmake --build "$1"
}
if [ "$what" = win-gcc ]; then
  windows_tree build/win-gcc gcc mingw-w64.cmake
else
  windows_tree build/win clang clang-mingw.cmake
fi
