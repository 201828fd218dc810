#!/usr/bin/env bash
# The settings dialog as a user meets it: opened from the main menu by its
# access key, the bar still usable beside it, Enter pressing nothing, the
# Startup button writing the shortcut, the password and message typed, OK
# reached with Tab and pressed with Space. "Setting" then holds a password
# record of what was typed, the message and the switches; the start-up had
# read the switches. Another program gets nothing out of the password box,
# and no key, menu or message copies or cuts it to the clipboard.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

e2e_folder typed
printf 'Open Sesame\r\nold\r\n0\r\n0\r\n1\r\n' >"$E2E_DIR/Setting"
printf 'title\r\nC:\\a.mp3\r\n' >"$E2E_DIR/playlist.stg"
e2e_start
e2e_wait_bar
# The start-up deleted the playlist, as line 5 says.
deadline=$(($(e2e_now_ms) + 5000))
while [ -e "$E2E_DIR/playlist.stg" ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || { e2e_fail "playlist.stg is still there after the start"; break; }
  sleep 0.05
done

e2e_open_main_menu
e2e_x key s
deadline=$(($(e2e_now_ms) + 10000))
dialog=''
while [ -z "$dialog" ]; do
  for id in $(e2e_visible_of "$E2E_PID"); do
    [ "$id" != "$E2E_BAR" ] && [ "$(e2e_x getwindowname "$id")" = "各種設定" ] && dialog=$id
  done
  [ -n "$dialog" ] || [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no settings dialog"
  sleep 0.05
done

# Enter presses neither button: the dialog stays.
e2e_x key Return
sleep 0.3
e2e_visible_of "$E2E_PID" | grep -qx "$dialog" || e2e_die "Enter closed the settings dialog"

# The focus is in the password box. Asked before the Startup button: once the
# dialog's thread has used COM, Wine 8 ends the program when another sends
# its box EM_GETLINE, guard or none (seen here, the crash in Wine's own
# marshalling of the message).
e2e_x type --delay 30 'pw1'
e2e_attack_password_box setting pw1

# The Startup button, one step back from the password box: a shortcut in the
# prefix's Startup folder, a message box, and the dialog still there.
links() { find "$WINEPREFIX/drive_c/users" -ipath '*Start Menu/Programs/Startup/Velmora.lnk'; }
links | while read -r f; do rm -f "$f"; done
e2e_x key shift+Tab space
deadline=$(($(e2e_now_ms) + 10000))
until box=$(e2e_x search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1) && [ -n "$box" ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no message after the Startup button"
  sleep 0.05
done
e2e_x key Return
link=$(links | head -n 1)
want="Z:$(tr '/' '\\' <<<"$E2E_DIR")\\velmora.exe"
if [ -z "$link" ]; then
  e2e_fail "the Startup button wrote no Velmora.lnk"
# The target path, as the link keeps it in ANSI text.
elif ! strings -a "$link" | grep -qxF "$want"; then
  e2e_fail "Velmora.lnk does not point to $want"
fi
[ -z "$link" ] || rm -f "$link"
sleep 0.3
e2e_visible_of "$E2E_PID" | grep -qx "$dialog" || e2e_die "the settings dialog closed after the Startup button"
e2e_expect_bytes "$E2E_DIR/Setting" 'Open Sesame\r\nold\r\n0\r\n0\r\n1\r\n' "Setting after the Startup button" || true
e2e_x key Tab

# Back in the password box, which keeps what was typed; Tab selects the
# message box's text.
e2e_x key Tab
e2e_x type --delay 30 'new message'
e2e_x key Tab Tab Tab Tab space
deadline=$(($(e2e_now_ms) + 10000))
while e2e_visible_of "$E2E_PID" | grep -qx "$dialog"; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "OK did not close the settings dialog"
  sleep 0.05
done
line1=$(head -n 1 "$E2E_DIR/Setting" | tr -d '\r')
[[ $line1 =~ ^pbkdf2-sha256\$600000\$[0-9a-f]{32}\$[0-9a-f]{64}$ ]] || e2e_fail "line 1 is no password record: $line1"
# The dialog's own read of its box: the record is of what was typed.
native="$(dirname "$E2E_EXE")/e2e-tools/password_line_native"
[ "$(timeout 60 "$native" check "$(printf pw1 | od -An -tx1 | tr -d ' \n')" "$line1" || true)" = opens ] ||
  e2e_fail "the saved record does not open with the typed password 'pw1'"
tail -n +2 "$E2E_DIR/Setting" >"$E2E_DIR/lines2to5"
e2e_expect_bytes "$E2E_DIR/lines2to5" 'new message\r\n0\r\n0\r\n1\r\n' "Setting" || true

# The bar was never disabled: its menu opens.
e2e_exit_by_menu accesskey
