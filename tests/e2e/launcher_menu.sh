#!/usr/bin/env bash
# The launcher menu as a user meets it: a right-click on the date label opens
# it at the pointer; Escape or a click elsewhere closes it; the keyboard walks
# into a submenu and an access key there starts the program for real (Wine's
# Notepad, closed again here). The bar stays where it was and saves nothing.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

# Waits (bounded) until the program shows no window but the bar.
expect_menu_closed() {
  local what=$1 deadline=$(($(e2e_now_ms) + 5000))
  while [ "$(e2e_visible_of "$E2E_PID")" != "$E2E_BAR" ]; do
    if [ "$(e2e_now_ms)" -ge "$deadline" ]; then
      e2e_fail "$what: the menu is still open"
      return 1
    fi
    sleep 0.01
  done
}


e2e_folder launcher "6000\r\n3000\r\n6525\r\n"
e2e_start
e2e_wait_bar
e2e_expect_geometry "start" "200 400 435 26" || e2e_die "unexpected start"

e2e_open_launcher_menu
read -r mx my _ _ < <(e2e_geometry "$E2E_MENU")
if [ "$mx $my" != "$((200 + E2E_DATE_DX)) $((400 + E2E_DATE_DY))" ]; then
  e2e_fail "the menu opened at $mx,$my, not at the pointer $((200 + E2E_DATE_DX)),$((400 + E2E_DATE_DY))"
fi
e2e_x key Escape
expect_menu_closed "Escape" || true

e2e_open_launcher_menu
e2e_x mousemove 1200 700 click 1
expect_menu_closed "a click elsewhere" || true

e2e_notepad_from_launcher
fresh=$E2E_NOTEPAD
if [ -z "$fresh" ]; then
  e2e_fail "no Notepad window within 15 s of メモ帳(&N)"
else
  pad=$(e2e_x getwindowpid "$fresh")
  E2E_PIDS+=("$pad")  # ended below, or by the clean-up if this script fails first
  [ "$pad" != "$E2E_PID" ] || e2e_fail "Notepad's window belongs to the bar's own process"
  kill "$pad"
  if e2e_wait_gone "$pad" 5000; then
    kept=()
    for p in "${E2E_PIDS[@]}"; do [ "$p" = "$pad" ] || kept+=("$p"); done
    E2E_PIDS=("${kept[@]}")
  else
    e2e_fail "Notepad ($pad) did not end"
  fi
fi
expect_menu_closed "after the choice" || true
kill -0 "$E2E_PID" 2>/dev/null || e2e_die "the bar ended after starting a program"
e2e_expect_geometry "after the launcher" "200 400 435 26" || true
e2e_expect_bytes "$E2E_DIR/Load.stg" "6000\r\n3000\r\n6525\r\n" "before the exit" || true

e2e_exit_by_menu accesskey
e2e_expect_bytes "$E2E_DIR/Load.stg" "6000\r\n3000\r\n6525\r\n" "after the exit" || true
