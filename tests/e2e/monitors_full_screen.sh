#!/usr/bin/env bash
# Always on top on two monitors, judged from the Win32 side by the witness
# (tests/e2e/tools/topmost_witness.cpp): a full-screen window on the other
# monitor leaves the bar on top; one on the bar's own monitor, or across
# both, makes it step back, and it is back on top once that window goes.
# With the bar on the primary monitor, then on the second.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_two_monitors

WITNESS="$(dirname "$E2E_EXE")/e2e-tools/topmost_witness.exe"
[ -f "$WITNESS" ] || e2e_die "$WITNESS is missing: build the Windows tree"

for row in "on_the_primary|1500\r\n1500\r\n6525\r\n" "on_the_second|1500\r\n-12000\r\n6525\r\n"; do
  IFS='|' read -r name bytes <<<"$row"
  e2e_folder "$name" "$bytes"
  e2e_start
  e2e_wait_bar
  out="$E2E_DIR/witness.out"
  rc=0
  (cd "$(dirname "$WITNESS")" && exec timeout 60 wine "$WITNESS" monitors) >"$out" 2>/dev/null || rc=$?
  tr -d '\r' <"$out" | sed "s/^/  witness ($name): /" >&2
  [ "$rc" = 0 ] || e2e_fail "$name: the witness saw a case fail (lines above)"
  e2e_exit_by_menu
  e2e_expect_bytes "$E2E_DIR/Load.stg" "$bytes" "$name: Load.stg" || true
  e2e_log "$name: checked"
done
