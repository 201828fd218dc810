#!/usr/bin/env bash
# Always on top, as the witness program sees it from the Win32 side: the bar
# steps back for a full-screen window on its monitor without being hidden,
# moved or activated, and is back on top within about a second (its next
# clock tick) once it goes; a
# maximised window, a click-through overlay and a topmost window that comes
# up over the bar leave it on top. Notepad started from the launcher menu is
# under the bar within about a second, in the order and on the screen. Unticked,
# the bar is an ordinary window. The place in Load.stg stays as it was.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

WITNESS="$(dirname "$E2E_EXE")/e2e-tools/topmost_witness.exe"
[ -f "$WITNESS" ] || e2e_die "$WITNESS is missing: build the Windows tree"
command -v import >/dev/null || e2e_die "import (imagemagick) is not installed"

# Runs the witness with a time limit; its lines go to the log.
witness() {
  local rc=0 out="$E2E_WORK/$E2E_NAME/witness.$1.out"
  (cd "$(dirname "$WITNESS")" && exec timeout 90 wine "$WITNESS" "$@") >"$out" 2>/dev/null || rc=$?
  tr -d '\r' <"$out" | sed 's/^/  witness: /' >&2
  return "$rc"
}

# The screen's pixels at the bar's place, as a checksum.
bar_pixels() {
  local x y w h
  read -r x y w h < <(e2e_geometry "$E2E_BAR")
  timeout 10 import -window root -crop "${w}x${h}+${x}+${y}" -depth 8 rgb:- 2>/dev/null | md5sum
}

# The bar looks on its one-second tick (up to 100 ms late), the one look
# that works under Wine; then Wine shows the move.
within_ms=1900

notepad_windows() { e2e_x search --onlyvisible --class notepad 2>/dev/null | sort || true; }

e2e_folder topmost "1500\r\n1500\r\n6525\r\n"
e2e_start
e2e_wait_bar
e2e_expect_geometry "start" "100 100 435 26" || e2e_die "unexpected start"

witness cases || e2e_fail "the witness saw a case fail (lines above)"

# Notepad from the launcher menu: Down four times is "Windowsアプリケーション",
# Right opens it, N is "メモ帳(&N)".
e2e_x mousemove 1200 700
sleep 0.3
before_pixels=$(bar_pixels)
before=$(notepad_windows)
e2e_open_launcher_menu
e2e_x key Down Down Down Down Right
sleep 0.3
witness above Notepad &
witness_pid=$!
e2e_x key n
e2e_x mousemove 1200 700
deadline=$(($(e2e_now_ms) + 15000))
fresh=
while [ -z "$fresh" ] && [ "$(e2e_now_ms)" -lt "$deadline" ]; do
  fresh=$(comm -13 <(echo "$before") <(notepad_windows) | head -n 1)
  [ -n "$fresh" ] || sleep 0.02
done
if [ -z "$fresh" ]; then
  e2e_fail "no Notepad window within 15 s of メモ帳(&N)"
else
  found=$(e2e_now_ms)
  pad=$(e2e_x getwindowpid "$fresh")
  E2E_PIDS+=("$pad")
  read -r px py pw ph < <(e2e_geometry "$fresh")
  if [ "$px" -ge 535 ] || [ $((px + pw)) -le 100 ] || [ "$py" -ge 126 ] || [ $((py + ph)) -le 100 ]; then
    e2e_fail "Notepad at $px $py $pw $ph does not cover the bar's place: the pixels prove nothing"
  fi
  shown=
  while [ -z "$shown" ] && [ "$(e2e_now_ms)" -le $((found + within_ms)) ]; do
    if [ "$(bar_pixels)" = "$before_pixels" ]; then shown=$(($(e2e_now_ms) - found)); fi
  done
  if [ -n "$shown" ]; then
    e2e_log "the bar's pixels are back over Notepad ${shown} ms after its window showed"
  else
    e2e_fail "the bar's pixels are not back at its place within ${within_ms} ms of Notepad's window"
  fi
fi
wait "$witness_pid" || e2e_fail "the witness did not see the bar over Notepad in time"
if [ -n "${pad:-}" ]; then
  kill "$pad"
  e2e_wait_gone "$pad" 5000 || e2e_fail "Notepad ($pad) did not end"
fi

# Unticked: an ordinary window. The witness first sees that the tick was
# still on (the bar was topmost) and goes off with the entry.
witness topmost || e2e_fail "the bar is not topmost before the entry is unticked"
e2e_open_main_menu
e2e_x key f
deadline=$(($(e2e_now_ms) + 5000))
while witness topmost 2>/dev/null && [ "$(e2e_now_ms)" -lt "$deadline" ]; do sleep 0.05; done
witness unticked || e2e_fail "the unticked bar did not stay an ordinary window"

e2e_expect_geometry "after the cases" "100 100 435 26" || true
e2e_exit_by_menu accesskey
e2e_expect_bytes "$E2E_DIR/Load.stg" "1500\r\n1500\r\n6525\r\n" "after the exit" || true
