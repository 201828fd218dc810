#!/usr/bin/env bash
# scripts/test-one.sh, on a build tree of its own with two tests: the one
# the pattern names runs, and only that one, on a virtual display the script
# started (the caller's DISPLAY is a dead one), in the build's Wine prefix
# with a wineserver that answers at once; its status is ctest's; a pattern
# that names nothing fails; the display is gone afterwards.
set -euo pipefail
root=$(dirname "$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")")
for tool in cmake ctest ninja wine Xvfb xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The tree: "seen" writes down what it found and fails without a display
# that answers, a ready prefix or a quick Wine; "other" always fails.
mkdir -p "$work/project"
cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(test_one_fixture NONE)
enable_testing()
add_test(NAME seen COMMAND bash "$work/project/seen.sh")
add_test(NAME other COMMAND false)
CMAKE
cat >"$work/project/seen.sh" <<'SEEN'
set -u
printf '%s\n' "${DISPLAY:-}" >"$SEEN_FILE"
xdpyinfo >/dev/null 2>&1 || { echo "no display answers at '${DISPLAY:-}'"; exit 1; }
[ -f "$WINEPREFIX/.velmora-ready" ] || { echo "no ready prefix at $WINEPREFIX"; exit 1; }
# A warm wineserver starts a program in well under a second; a cold one
# takes seconds. 20 s is only the bound of a stuck start.
timeout 20 wine cmd /c exit >/dev/null 2>&1 || { echo "wine cmd did not run"; exit 1; }
echo seen >>"$SEEN_FILE"
SEEN
cmake -S "$work/project" -B "$work/build" -G Ninja >/dev/null || { echo "FAIL: the fixture tree did not configure" >&2; exit 1; }

run() { # pattern [ctest options]: test-one's status, its output in $work/out
  rm -f "$work/seen"
  set +e
  SEEN_FILE="$work/seen" DISPLAY=:31999 timeout 240 "$root/scripts/test-one.sh" --build "$work/build" "$@" \
    >"$work/out" 2>&1
  status=$?
  set -e
}

run '^seen$'
[ "$status" = 0 ] || fail "'^seen\$' ended with $status: $(tail -n 20 "$work/out")"
grep -q 'seen \.\.\.* *Passed' "$work/out" || fail "the test 'seen' did not pass: $(tail -n 20 "$work/out")"
! grep -Eq 'Start +[0-9]+: other$|#[0-9]+: other ' "$work/out" || fail "the test 'other' ran, though the pattern names only 'seen'"
shown=$(head -n 1 "$work/seen" 2>/dev/null || true)
[ -n "$shown" ] && [ "$shown" != :31999 ] || fail "the test ran on display '$shown', not one of the script's own"
if [ -n "$shown" ] && DISPLAY=$shown timeout 10 xdpyinfo >/dev/null 2>&1; then
  fail "display $shown still answers after the script ended"
fi

run '^other$'
[ "$status" != 0 ] || fail "a failing test ('^other\$') left the script with status 0"

run '^no_such_test$'
[ "$status" != 0 ] || fail "a pattern naming no test left the script with status 0"

run ''
[ "$status" = 2 ] || fail "no pattern: status $status, expected 2 (the usage)"

[ "$failures" = 0 ] && echo "test-one: all cases passed"
