#!/usr/bin/env bash
# Every library the exe loads on first use, called through for real in one
# run: a screen reader's question (oleacc, ole32, oleaut32), the tool tips
# (comctl32), the launcher's shell call (shell32), a password check of the
# lock (bcrypt), a drop from another program (ole32, shell32), the
# dropped file played (what the player loads on first use), and a file
# DirectShow finds no music in, which Media Foundation is asked about
# (mfplat, mfreadwrite). The list comes
# from the exe's own delay-load table: a library in it that no case here
# loads is a failure too, so a new one gets its case. A broken delay-load
# table kills the exe at its first such call, which the Windows-side tests
# never see (they link these libraries the usual way).
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

command -v llvm-readobj >/dev/null || e2e_die "llvm-readobj is not installed (scripts/setup.sh)"
command -v python3 >/dev/null || e2e_die "python3 is not installed"
WITNESS="$(dirname "$E2E_EXE")/e2e-tools/reader_witness.exe"
[ -f "$WITNESS" ] || e2e_die "$WITNESS is missing: build the Windows tree"
media="$(dirname "$E2E_EXE")/media"
[ -f "$media/tone.wav" ] || e2e_die "$media/tone.wav is missing: build the Windows tree"
e2e_need_probe

mapfile -t delayed < <(llvm-readobj --coff-imports "$E2E_EXE" |
  awk '/DelayImport \{/ { d = 1 } d && $1 == "Name:" { print tolower($2); d = 0 }' | sort -u)
[ "${#delayed[@]}" -gt 0 ] || e2e_die "$E2E_EXE loads no library on first use: its delay-load table is gone"
e2e_log "loaded on first use: ${delayed[*]}"

# The libraries mapped into the exe's process now, lower case, one a line.
mapped() { awk '{ n = split($6, p, "/"); if (p[n] ~ /\.dll$/) print tolower(p[n]) }' "/proc/$E2E_PID/maps" | sort -u; }
# The exe must outlive each case: a fault in a delay-load stub ends it.
alive_after() {
  if ! kill -0 "$E2E_PID" 2>/dev/null || [ "$(ps -o stat= -p "$E2E_PID" 2>/dev/null | cut -c1)" = Z ]; then
    e2e_reap "$E2E_PID"
    e2e_die "velmora.exe ended (exit code $E2E_RC) at $1"
  fi
}
# Waits (bounded) until the exe's process has mapped the library $1.
wait_mapped() {
  local deadline=$(($(e2e_now_ms) + 5000))
  until mapped | grep -qx "$1"; do
    alive_after "$2"
    [ "$(e2e_now_ms)" -lt "$deadline" ] || { e2e_fail "$1 is not loaded 5 s after $2"; return; }
    sleep 0.05
  done
}
others_of() { e2e_visible_of "$E2E_PID" | grep -vx "$E2E_BAR" || true; }
# Waits (bounded) until the program shows no window but the bar.
wait_bar_alone() {
  local deadline=$(($(e2e_now_ms) + 5000))
  until [ -z "$(others_of)" ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || { e2e_fail "$1: a window other than the bar still shows"; return; }
    sleep 0.02
  done
}

password=abc
record=$(timeout 60 python3 -c '
import hashlib, os, sys
salt = os.urandom(16)
key = hashlib.pbkdf2_hmac("sha256", sys.argv[1].encode("utf-8"), salt, 600000)
print("pbkdf2-sha256$600000$" + salt.hex() + "$" + key.hex())' "$password") || e2e_die "no password record"
# The bar at (20, 20).
e2e_folder calls "300\r\n300\r\n6525\r\n"
printf '%s\r\nただいま離席中\r\n0\r\n0\r\n0\r\n' "$record" | iconv -f UTF-8 -t CP932 >"$E2E_DIR/Setting"
cp "$media/tone.wav" "$E2E_DIR/song.wav"
cp "$media/notmusic.flac" "$E2E_DIR/text.flac"
e2e_start
e2e_wait_bar
alive_after "start-up"
at_start=$(mapped)

# A screen reader's question: the bar's accessible object, with its names
# (oleacc hands it over, ole32 marshals it, oleaut32 carries the names).
dump=$( (cd "$(dirname "$WITNESS")" && timeout 30 wine "$WITNESS" dump VelmoraBar 2>/dev/null) | tr -d '\r' || true)
[ "$(sed -n 1p <<<"$dump" | cut -d'|' -f7)" = 8 ] || e2e_fail "the reader did not get the bar's 8 controls: $(head -n 2 <<<"$dump")"
sed -n 2p <<<"$dump" | grep -q '^1|Velmora|' || e2e_fail "the reader did not read the logo's name: $(sed -n 2p <<<"$dump")"
wait_mapped oleacc.dll "a screen reader's question"

# The tool tips (comctl32): the bar makes them at the pointer's first move
# over it. (Under Xvfb a tip does not show for a pointer moved by xdotool,
# so the library's arrival is what is seen.)
for x in 30 31 32 33; do
  e2e_x mousemove "$x" $((20 + E2E_LOGO_DY))
  sleep 0.05
done
wait_mapped comctl32.dll "the pointer's moves over the bar"
e2e_x mousemove 1200 500
alive_after "the tool tips"

# The launcher's shell call (shell32): メモ帳(&N) in Windowsアプリケーション.
e2e_notepad_from_launcher
fresh=$E2E_NOTEPAD
if [ -z "$fresh" ]; then
  e2e_fail "no Notepad window within 15 s of the launcher's メモ帳(&N)"
else
  pad=$(e2e_x getwindowpid "$fresh")
  E2E_PIDS+=("$pad")
  kill "$pad"
  e2e_wait_gone "$pad" 5000 || kill -9 "$pad" 2>/dev/null
fi
wait_bar_alone "the launcher's menu"
wait_mapped shell32.dll "the launcher's shell call"

# A password check (bcrypt): the lock from the keyhole icon, the password, Enter.
e2e_x mousemove $((20 + 1 + 200)) $((20 + 1 + 12)) click 1
e2e_wait_named ZariVevo
sleep 0.7  # past the first tick: the lock has the keyboard
e2e_x type --delay 30 "$password"
e2e_x key Return
deadline=$(($(e2e_now_ms) + 15000))
while e2e_shows_named ZariVevo; do
  alive_after "the password check"
  [ "$(e2e_now_ms)" -lt "$deadline" ] || { e2e_fail "the password did not open the lock within 15 s"; break; }
  sleep 0.05
done
wait_mapped bcrypt.dll "the password check"

# A drop from another program (ole32's drop target, shell32's file names).
state=$(e2e_open_playlist) || e2e_die "no empty playlist window after a click on the music icon (saw: $state)"
read -r _ _ left top right bottom <<<"$state"
(cd "$E2E_DIR" && timeout 60 wine "$E2E_PROBE" drop $(((left + right) / 2)) $(((top + bottom) / 2)) song.wav) \
  >/dev/null 2>&1 || e2e_fail "the playlist did not take the drop"
state=$(e2e_wait_list '$1 == 1' 15000) || e2e_fail "the list holds not the dropped file (saw: $state)"
alive_after "a drop"

# The player: a double-click on the dropped file plays it.
e2e_x mousemove $((left + 30)) $((top + 6)) click --repeat 2 --delay 60 1
state=$(e2e_wait_list '$2 == 0' 5000) || e2e_fail "the dropped file is not playing after a double-click (saw: $state)"
sleep 0.5
alive_after "playing the dropped file"

# Media Foundation: a text file under a music file's name. DirectShow finds
# no music in it, so Media Foundation's probe is asked too; both refuse it
# with the unsupported file's message.
(cd "$E2E_DIR" && timeout 60 wine "$E2E_PROBE" drop $(((left + right) / 2)) $(((top + bottom) / 2)) text.flac) \
  >/dev/null 2>&1 || e2e_fail "the playlist did not take the drop of the text file"
e2e_wait_named "MOON REEL" 20000
alive_after "a Media Foundation probe"
e2e_x key Return
e2e_wait_unnamed "MOON REEL"
wait_mapped mfreadwrite.dll "a Media Foundation probe"
wait_mapped mfplat.dll "a Media Foundation probe"

loaded=$(mapped)
for dll in "${delayed[@]}"; do
  if grep -qx "$dll" <<<"$at_start"; then
    e2e_log "$dll: loaded by the start-up already"
  elif ! grep -qx "$dll" <<<"$loaded"; then
    e2e_fail "$dll is loaded on first use, but no case here loaded it: give it a case"
  fi
done
e2e_exit_by_menu
[ "$E2E_FAILURES" -gt 0 ] || e2e_log "every library loaded on first use was called through: ${delayed[*]}"
