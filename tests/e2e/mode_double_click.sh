#!/usr/bin/env bash
# A double-click on the logo: Icon mode from any other mode, Full mode from
# Icon mode. The left edge stays put; the width is what the exit saves.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

# Waits (bounded) for the bar to take the width, then checks the whole
# geometry.
expect_after_double_click() {
  local what=$1 want=$2 x y
  read -r x y _ _ < <(e2e_geometry "$E2E_BAR")
  e2e_x mousemove $((x + E2E_LOGO_DX)) $((y + E2E_LOGO_DY)) click --repeat 2 --delay 60 1
  local deadline=$(($(e2e_now_ms) + 5000))
  while [ "$(e2e_geometry "$E2E_BAR")" != "$want" ] && [ "$(e2e_now_ms)" -lt "$deadline" ]; do sleep 0.01; done
  e2e_expect_geometry "$what" "$want"
}

e2e_folder normal_start "300\r\n450\r\n3615\r\n"
e2e_start
e2e_wait_bar
e2e_expect_geometry "start" "30 20 241 26" || e2e_die "unexpected start"
expect_after_double_click "Normal, double-click" "30 20 26 26" || true
expect_after_double_click "Icon, double-click" "30 20 435 26" || true
expect_after_double_click "Full, double-click" "30 20 26 26" || true
e2e_exit_by_menu accesskey
e2e_expect_bytes "$E2E_DIR/Load.stg" "300\r\n450\r\n390\r\n" "after the exit" || true
