#!/usr/bin/env bash
# The bar's place on two monitors, the primary at 0,0 and a second one at
# -1024,0, as Wine's programs see it: a place saved on the second monitor
# comes back exactly and is written back byte for byte; a bar saved across
# the edge (Left -6300 twips: all but its last 15 pixels on the second
# monitor) stays there while the second monitor is there, and comes wholly
# onto the primary when another program turns the second one off
# (ChangeDisplaySettingsEx, which reaches the bar as WM_DISPLAYCHANGE), and
# at the next start.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_two_monitors

across="4500\r\n-6300\r\n6525\r\n"

# The bar's rectangle as Win32 sees it: "L T R B".
bar_rect() { e2e_display_witness window VelmoraBar || true; }

expect_rect() {
  local what=$1 want=$2 got
  got=$(bar_rect)
  [ "$got" = "$want" ] || e2e_fail "$what: the bar stands at $got, expected $want"
}

# Waits (bounded) until the bar stands at WANT.
wait_rect() {
  local what=$1 want=$2 limit_ms=$3 deadline got
  deadline=$(($(e2e_now_ms) + limit_ms))
  until got=$(bar_rect) && [ "$got" = "$want" ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || { e2e_fail "$what: the bar stands at $got, not $want within $limit_ms ms"; return 1; }
    sleep 0.05
  done
}

monitors=$(e2e_display_witness monitors || true)
e2e_log "monitors: ${monitors//$'\n'/; }"

# case | Load.stg | where it stands (Win32 L T R B)
for row in "on_the_second|7500\r\n-15000\r\n6525\r\n|-1000 500 -565 526" \
           "partly_above_the_second|-120\r\n-3000\r\n6525\r\n|-200 -8 235 18" \
           "across_the_edge|$across|-420 300 15 326"; do
  IFS='|' read -r name bytes want <<<"$row"
  e2e_folder "$name" "$bytes"
  e2e_start
  e2e_wait_bar
  expect_rect "$name (first shown)" "$want"
  sleep 1.2  # past the first tick and the first looks of always on top
  expect_rect "$name (after the first tick)" "$want"
  e2e_exit_by_menu
  e2e_expect_bytes "$E2E_DIR/Load.stg" "$bytes" "$name: Load.stg written back" || true
  e2e_log "$name: checked"
done

# The second monitor goes while the bar stands across the edge.
e2e_folder second_goes "$across"
e2e_start
e2e_wait_bar
expect_rect "second_goes (first shown)" "-420 300 15 326"
out=$(e2e_display_witness detach) || e2e_die "the witness could not turn the second monitor off: ${out//$'\n'/; }"
wait_rect "second_goes (the second monitor off)" "0 300 435 326" 2000 || true
e2e_exit_by_menu
e2e_expect_bytes "$E2E_DIR/Load.stg" "4500\r\n0\r\n6525\r\n" "second_goes: Load.stg" || true
e2e_log "second_goes: checked"

# The next start, with the primary alone.
e2e_folder started_without_the_second "$across"
e2e_start
e2e_wait_bar
expect_rect "started_without_the_second (first shown)" "0 300 435 326"
e2e_exit_by_menu
e2e_log "started_without_the_second: checked"
