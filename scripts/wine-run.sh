#!/usr/bin/env bash
# CTest's emulator for the Windows test exes: the private Wine set-up, and a
# time limit so that a stuck modal loop cannot hang the run.
# shellcheck source=wine-env.sh
. "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/wine-env.sh"
out=$(mktemp "${TMPDIR:-/tmp}/velmora-wine-run.XXXXXX")
err=$out.err
trap 'rm -f "$out" "$err"' EXIT
for try in 1 2; do
  # Apart: ctest reads the test list from stdout alone, and Wine's debug
  # output (WINEDEBUG) goes to stderr.
  timeout -k 5 "${VELMORA_WINE_TIMEOUT:-120}" wine "$@" >"$out" 2>"$err"
  rc=$?
  # A test exe always prints before its first test; one that failed without
  # a word never reached its main (seen rarely on a loaded machine, rc and
  # all unrelated to the tests), so it gets one more start. A test that ran
  # and failed is never run again.
  if [ "$rc" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$try" -eq 2 ]; then break; fi
  echo "wine-run: $1 ended with $rc before printing anything; starting it once more" >&2
done
cat "$out"
cat "$err" >&2
exit "$rc"
