#!/usr/bin/env bash
# The Windows-side suite in N slices side by side, as a parallel CI would run
# it: a check that no test changes what another one uses.
#
#   scripts/test-slices.sh [N]     (default 4)
#
# Slice i runs the tests i, i+N, i+2N, ... of build/win (ctest -I i,,N), one
# at a time, on a virtual display of its own and with a Wine prefix and home
# of its own (build/slices/<i>/build/wine, made once and kept): a wineserver
# serves one prefix, and the program allows one bar per wineserver session,
# so slices sharing a prefix would also share the bar's single-instance lock,
# the foreground window and the pointer. The tests are listed once first:
# two ctest processes that list at once corrupt the build's list of
# discovered tests. Logs: build/slices/<i>/ctest.log. Exits non-zero when a
# slice failed, after naming its failed tests. scripts/test.sh stays serial.
set -euo pipefail
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
cd "$root"
n=${1:-4}
[[ $n =~ ^[1-9][0-9]*$ ]] || { echo "test-slices: N must be a count of slices, not '$n'" >&2; exit 2; }
scripts/build.sh win >&2

# Listing runs the test exes under Wine (their tests are discovered before
# each run): the shared prefix, briefly, with one wineserver.
(
  # shellcheck source=wine-env.sh
  . scripts/wine-env.sh
  velmora_prefix
  velmora_wineserver_start
  timeout 300 ctest --test-dir build/win -N >build/slices.list
  velmora_wineserver_end
)
total=$(sed -n 's/^Total Tests: //p' build/slices.list)
echo "test-slices: $total tests in $n slices" >&2

slice() { # i
  local i=$1 dir=$root/build/slices/$1 rc=0
  mkdir -p "$dir"
  export VELMORA_WINE_DIR=$dir/build/wine
  # shellcheck source=wine-env.sh
  . scripts/wine-env.sh
  velmora_prefix
  velmora_xvfb
  trap 'timeout 30 wineserver -k 2>/dev/null || true; velmora_xvfb_stop' EXIT
  wineserver -p >/dev/null 2>&1 </dev/null || true
  timeout 120 wine cmd /c exit >/dev/null 2>&1 || true
  ctest --test-dir build/win -I "$i,,$n" -j 1 --output-on-failure --timeout 180 >"$dir/ctest.log" 2>&1 || rc=$?
  return "$rc"
}

# What the build made, to see that no test changed it: everything but the
# tests' own work folders (e2e/<test>/) and ctest's logs.
built() { find build/win \( -path build/win/e2e -o -path build/win/Testing \) -prune -o -type f -printf '%p %s %T@\n' | sort; }
built >build/slices.before

start=$(date +%s)
pids=()
for i in $(seq "$n"); do
  (slice "$i") &
  pids+=($!)
done
failed=0
for i in $(seq "$n"); do
  log=build/slices/$i/ctest.log
  if wait "${pids[$((i - 1))]}"; then
    echo "slice $i: $(grep -E '^[0-9]+% tests passed' "$log" || echo 'no summary')" >&2
  else
    failed=1
    echo "slice $i FAILED: $(grep -E '^[0-9]+% tests passed' "$log" 2>/dev/null || echo "no summary (see $log)")" >&2
    sed -n '/^The following tests FAILED:/,$p' "$log" 2>/dev/null | grep -E '^[[:space:]]+[0-9]+ - ' >&2 || true
  fi
done
echo "test-slices: $n slices in $(($(date +%s) - start)) s" >&2
if ! built | diff build/slices.before - >build/slices.changed; then
  failed=1
  echo "test-slices: FAILED: tests changed the build's files (< before, > after):" >&2
  grep '^[<>]' build/slices.changed | head -n 20 >&2
fi
exit "$failed"
