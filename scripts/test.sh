#!/usr/bin/env bash
# The one test command: installs what is missing, builds, runs every test
# (native with sanitizers, then the Windows side and end to end under Wine on
# a private virtual display and a private prefix inside build/).
set -euo pipefail
# The same tool output whatever the caller's locale (a bare machine sets
# none); C.UTF-8 always exists.
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
cd "$root"
scripts/build.sh

echo "== native tests"
ctest --test-dir build/native -j "$(nproc)" --output-on-failure

echo "== fuzz targets, a few seconds each on their corpus"
scripts/fuzz.sh 3

echo "== Windows tests under Wine"
# shellcheck source=wine-env.sh
. scripts/wine-env.sh
velmora_prefix
velmora_xvfb
cleanup() {
  wineserver -k 2>/dev/null || true
  velmora_xvfb_stop
}
trap cleanup EXIT
# One wineserver for the whole run: each test exe then starts in milliseconds.
wineserver -p >/dev/null 2>&1 </dev/null || true  # one may already serve this prefix
timeout 120 wine cmd /c exit >/dev/null 2>&1 || true
# One at a time, whatever CTEST_PARALLEL_LEVEL says: the tests share one
# display, its focus and its pointer.
ctest --test-dir build/win -j 1 --output-on-failure --timeout 180
