#!/usr/bin/env bash
# Runs the Windows-side tests whose names match a pattern, set up as
# scripts/test.sh sets up its Wine phase: the build's private prefix, a
# virtual display of its own and one warm wineserver. Brings the Windows
# tree up to date first (the first time, scripts/build.sh makes it).
#
#   scripts/test-one.sh [--build DIR] PATTERN [ctest options...]
#
#   scripts/test-one.sh '^e2e_clip_copy$'
#   scripts/test-one.sh 'LockTest\.' --repeat until-fail:5
#
# PATTERN is ctest's -R (a regular expression over the names `ctest -N`
# lists); a pattern that names no test is an error. --build DIR runs another
# Windows build tree's tests. Ends with ctest's status.
set -euo pipefail
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
usage="scripts/test-one.sh [--build DIR] PATTERN [ctest options...]"
build=""
if [ "${1:-}" = --build ]; then
  [ $# -ge 2 ] || { echo "test-one: --build needs a folder ($usage)" >&2; exit 2; }
  build=$(realpath -m -- "$2")
  shift 2
fi
[ $# -ge 1 ] && [ -n "$1" ] || { echo "test-one: no pattern ($usage)" >&2; exit 2; }
pattern=$1
shift
cd "$root"

if [ -z "$build" ]; then
  build=$root/build/win
  if [ -f "$build/CMakeCache.txt" ]; then cmake --build "$build"; else scripts/build.sh win; fi
else
  [ -f "$build/CMakeCache.txt" ] || { echo "test-one: $build is no build tree" >&2; exit 2; }
  cmake --build "$build"
fi

# shellcheck source=wine-env.sh
. scripts/wine-env.sh
velmora_prefix
velmora_xvfb
cleanup() {
  velmora_wineserver_end || true
  velmora_xvfb_stop
}
trap cleanup EXIT
velmora_wineserver_start
rc=0
ctest --test-dir "$build" -j 1 --output-on-failure --timeout 180 --no-tests=error -R "$pattern" "$@" || rc=$?
echo "test-one: logs in $build/Testing/Temporary/LastTest.log; end-to-end runs keep their folders in $build/e2e/" >&2
exit "$rc"
