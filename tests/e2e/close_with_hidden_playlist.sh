#!/usr/bin/env bash
# Alt+F4 on the bar while the playlist window is open but moved out of sight
# by its Exit label: the program ends (it would otherwise hold the
# single-instance lock with no window to show), the list, unchanged, writes
# nothing over what another program wrote meanwhile, the bar's place is not
# saved, and the next start shows the bar.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

build=$(dirname "$E2E_EXE")
probe="$build/e2e-tools/e2e_probe.exe"
[ -f "$probe" ] || e2e_die "$probe is missing: build the Windows tree"

saved='Song\r\nC:\\music\\song.mp3\r\n'
e2e_folder hidden_playlist
# shellcheck disable=SC2059
printf -- "$saved" >"$E2E_DIR/playlist.stg"
e2e_start
e2e_wait_bar
read -r bx by _ _ <<<"$(e2e_geometry "$E2E_BAR")"

e2e_click_music_icon
state=$(e2e_wait_list '$1 == 1' 10000) || e2e_die "no playlist window with the saved entry (saw: $state)"
read -r _ _ left top _ _ <<<"$state"

# Exit sits in the title strip: client (248..273, 3..16) at 96 DPI; the list's
# top-left corner is client (6, 26).
e2e_x mousemove $((left - 6 + 260)) $((top - 26 + 9)) click 1
state=$(e2e_wait_list '$4 < 0' 5000) || e2e_die "the Exit label did not move the playlist away (saw: $state)"
# Another program writes the file while the window is out of sight.
other='Other\r\nC:\\music\\other.mp3\r\n'
# shellcheck disable=SC2059
printf -- "$other" >"$E2E_DIR/playlist.stg"

# The bar takes the keyboard with a plain click on its logo, then Alt+F4.
e2e_x mousemove $((bx + E2E_LOGO_DX)) $((by + E2E_LOGO_DY)) click 1
e2e_x key alt+F4
e2e_wait_gone "$E2E_PID" 10000 || e2e_die "velmora.exe still runs 10 s after Alt+F4 on the bar"
e2e_reap "$E2E_PID"
[ "$E2E_RC" = 0 ] || e2e_fail "velmora.exe ended with exit code $E2E_RC after Alt+F4"
e2e_expect_bytes "$E2E_DIR/playlist.stg" "$other" "playlist.stg after Alt+F4" || true
[ ! -e "$E2E_DIR/Load.stg" ] || e2e_fail "Alt+F4 saved the bar's place; only the exit command does"

# Nothing holds the single-instance lock: a new start shows its bar.
e2e_start
e2e_wait_bar
e2e_exit_by_menu accesskey
e2e_log "ended with the bar and started again"
