#!/usr/bin/env bash
# One bar per session: a second start while one runs ends at once, shows no
# window and writes nothing; the running bar goes on as before and still
# ends normally from its menu.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

e2e_folder shared "150\r\n300\r\n3615\r\n"
e2e_start
e2e_wait_bar
first=$E2E_PID
first_bar=$E2E_BAR
e2e_expect_geometry "first bar" "20 10 241 26" || e2e_die "unexpected start"

# Away from its saved place: a second start that made the running bar reload
# or reset its place would show.
e2e_drag_bar_to 100 200

e2e_start
second=$E2E_PID
started=$(e2e_now_ms)
deadline=$((started + 10000))
shown=
while ! e2e_wait_gone "$second" 0; do
  [ -n "$shown" ] || shown=$(e2e_visible_of "$second")
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the second instance still runs after 10 s${shown:+, showing window $shown}"
  sleep 0.01
done
[ -z "$shown" ] || e2e_fail "the second instance showed a window: ${shown//$'\n'/ }"
took=$(($(e2e_now_ms) - started))
e2e_reap "$second"
e2e_log "the second instance ended after ${took} ms with exit code $E2E_RC"

kill -0 "$first" 2>/dev/null || e2e_die "the first bar ended too"
E2E_PID=$first
E2E_BAR=$first_bar
visible=$(e2e_x search --onlyvisible --class velmora.exe 2>/dev/null || true)
[ "$visible" = "$first_bar" ] || e2e_fail "visible bar windows: ${visible//$'\n'/ }, expected only $first_bar"
e2e_expect_geometry "first bar after the second start" "100 200 241 26" || true
e2e_expect_bytes "$E2E_DIR/Load.stg" "150\r\n300\r\n3615\r\n" "after the second start" || true

# Still alive to input: the menu opens and its exit saves the new place.
e2e_exit_by_menu accesskey
e2e_expect_bytes "$E2E_DIR/Load.stg" "3000\r\n1500\r\n3615\r\n" "after the first bar's exit" || true
