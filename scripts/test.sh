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
# The same Windows side built by the other compiler: each catches what the
# other lets pass.
scripts/build.sh win-gcc

echo "== native tests"
ctest --test-dir build/native -j "$(nproc)" --output-on-failure

echo "== fuzz targets, a few seconds each on their corpus"
scripts/fuzz.sh 3

# windows_tests TREE WINE_DIR: every Windows-side and end-to-end test of one
# tree, on a prefix, a virtual display and a wineserver of its own.
windows_tests() (
  export VELMORA_WINE_DIR=$2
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
  ctest --test-dir "$1" -j 1 --output-on-failure --timeout 180
)

# Both trees are tested whatever the first one's tests say.
rc=0
echo "== Windows tests under Wine (clang build, the release exe)"
windows_tests build/win "$root/build/wine" || rc=1
echo "== Windows tests under Wine (GCC build)"
# Its Wine folder ends in build/wine, as the slices' do: the tests that touch
# the private home's trash know it by that path.
windows_tests build/win-gcc "$root/build/wine-gcc/build/wine" || rc=1
exit "$rc"
