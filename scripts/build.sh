#!/usr/bin/env bash
# Sets up the machine and builds both trees: build/native (the program's
# logic and its tests, with sanitizers) and build/win (velmora.exe and the
# Windows-side tests). Pass "win" to build only the Windows tree.
set -euo pipefail
# The same tool output whatever the caller's locale (a bare machine sets
# none); C.UTF-8 always exists.
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
cd "$root"
scripts/setup.sh
taglib=$(scripts/build-taglib.sh | tail -n 1)
if [ "${1:-all}" != win ]; then
  cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/native
fi
cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DVELMORA_TAGLIB="$taglib" >/dev/null
cmake --build build/win
