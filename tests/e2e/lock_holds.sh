#!/usr/bin/env bash
# The lock holds against what a person at the keyboard, or another program
# of the same user, can do. Each case starts the real exe afresh beside a
# witness of our own (tests/e2e/tools/lock_witness.cpp): an ordinary window
# that logs the keys it receives, and a keyboard hook installed before the
# lock's, which sees only what the lock lets through. After each case the
# witness got nothing once the pointer was held, the lock is still up, and
# the password closes it and gives the pointer back.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

WITNESS="$(dirname "$E2E_EXE")/e2e-tools/lock_witness.exe"
[ -f "$WITNESS" ] || e2e_die "$WITNESS is missing: build the Windows tree"

# The bar at (20, 20): its EL icon at client (192, 4), the logo at (13, 13),
# the date label at (81, 13), inside a 1 px border.
bar_at="300\r\n300\r\n6525\r\n"
witness_x=900 witness_y=80
password_lines='abc\r\nm\r\n0\r\n0\r\n0\r\n'

witness() { (cd "$(dirname "$WITNESS")" && timeout 20 wine "$WITNESS" "$@" 2>/dev/null) | tr -d '\r'; }

# A fresh program folder with "Setting" (printf format), the witness, then the bar.
start_case() {
  local name=$1 setting=${2:-$password_lines} deadline
  e2e_folder "$name" "$bar_at"
  # shellcheck disable=SC2059
  printf -- "$setting" >"$E2E_DIR/Setting"
  W_LOG="$E2E_DIR/witness.log"
  (cd "$(dirname "$WITNESS")" && exec wine "$WITNESS" watch "$witness_x" "$witness_y") >"$W_LOG" 2>/dev/null &
  W_PID=$!
  E2E_PIDS+=("$W_PID")
  deadline=$(($(e2e_now_ms) + 20000))
  until grep -q ready "$W_LOG" 2>/dev/null; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "$name: the witness did not start"
    sleep 0.05
  done
  e2e_start
  e2e_wait_bar
}

end_witness() {
  kill "$W_PID" 2>/dev/null || true
  e2e_wait_gone "$W_PID" 5000 || kill -9 "$W_PID" 2>/dev/null || true
  wait "$W_PID" 2>/dev/null || true
}

# Clicks the keyhole and waits for the lock; sets OPENED, the held area and CENTRE.
open_lock() {
  OPENED=$(e2e_now_ms)
  e2e_x mousemove $((20 + 1 + 200)) $((20 + 1 + 12)) click 1
  e2e_wait_named ZariVevo
  local lx ly lw lh
  read -r lx ly lw lh < <(e2e_geometry "$E2E_FOUND")
  cl=$((lx + 1)) ct=$((ly + 1)) cr=$((lx + lw - 1)) cb=$((ly + lh - 1))
  CENTRE="$(((cl + cr) / 2)) $(((ct + cb) / 2))"
}

# Something done in the first half second, while the pointer is still free.
in_time() {
  local took=$(($(e2e_now_ms) - OPENED))
  [ "$took" -lt 480 ] || e2e_die "$1 came ${took} ms after the lock opened: too late to test the free half second"
}

wait_held() {
  local deadline=$((OPENED + 5000))
  until [ "$(e2e_pointer)" = "$CENTRE" ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the pointer is at $(e2e_pointer), never held in the lock at $CENTRE"
    sleep 0.02
  done
}

mark() { MARK=$(wc -l <"$W_LOG"); }
since_mark() { tail -n +$((MARK + 1)) "$W_LOG" | tr -d '\r'; }

expect_nothing_reached_the_window() {
  local got
  got=$(since_mark | grep '^window' || true)
  [ -z "$got" ] || e2e_fail "$1: the witness's window received ${got//$'\n'/, }"
}

expect_pointer_held() {
  local px py
  e2e_x mousemove 5 5
  sleep 0.1
  read -r px py < <(e2e_pointer)
  if [ "$px" -lt "$cl" ] || [ "$px" -ge "$cr" ] || [ "$py" -lt "$ct" ] || [ "$py" -ge "$cb" ]; then
    e2e_fail "$1: the pointer got out to $px,$py"
  fi
}

expect_locked() {
  kill -0 "$E2E_PID" 2>/dev/null || e2e_die "$1: the program ended"
  e2e_shows_named ZariVevo || e2e_die "$1: the lock is gone"
  expect_pointer_held "$1"
}

# The right password closes the lock and frees the pointer; then the bar is
# itself again and its exit ends the program.
unlock_and_exit() {
  e2e_x key ctrl+a BackSpace
  e2e_x type --delay 30 abc
  e2e_x key Return
  e2e_wait_unnamed ZariVevo
  e2e_x mousemove 5 5
  sleep 0.1
  [ "$(e2e_pointer)" = "5 5" ] || e2e_fail "$1: after the unlock the pointer is held at $(e2e_pointer)"
  e2e_exit_by_menu
  end_witness
  e2e_log "$1: checked"
}

# 1. Another program's window clicked in the first half second does not keep the keyboard.
start_case other_window
open_lock
e2e_x mousemove $((witness_x + 100)) $((witness_y + 60)) click 1
in_time "the click on the witness"
wait_held
mark
e2e_x type --delay 30 zz
sleep 0.3
expect_nothing_reached_the_window "typed after the witness was clicked"
expect_locked "other window"
unlock_and_exit "other window"

# 2. The bar clicked in the first half second, then Alt+F4.
start_case bar_alt_f4
open_lock
e2e_x mousemove $((20 + 1 + 81)) $((20 + 1 + 13)) click 1
in_time "the click on the bar"
wait_held
mark
e2e_x key alt+F4
sleep 0.3
expect_locked "Alt+F4"
expect_nothing_reached_the_window "Alt+F4"
unlock_and_exit "Alt+F4"

# 3. The logo right-clicked in the first half second, then the menu's exit key.
start_case menu_exit
open_lock
e2e_x mousemove $((20 + 1 + 12)) $((20 + 1 + 12)) click 3
in_time "the right click on the logo"
wait_held
mark
e2e_x key x
sleep 0.3
expect_locked "the exit key"
unlock_and_exit "the exit key"

# 4. A Windows key held from before the lock, with D, R and Tab: none gets past.
start_case windows_key
e2e_x keydown super
E2E_KEY_HELD=super
sleep 0.2
mark
open_lock
wait_held
e2e_x key d r Tab
e2e_x keyup super
E2E_KEY_HELD=
sleep 0.3
got=$(since_mark | grep -E '^hook down (68|82|9) ' || true)
[ -z "$got" ] || e2e_fail "with the Windows key held, these got past the lock: ${got//$'\n'/, }"
got=$(since_mark | grep -E '^hook up 91 ' || true)
[ -n "$got" ] || e2e_fail "the Windows key's release never reached the system"
expect_nothing_reached_the_window "the Windows key"
expect_locked "the Windows key"
unlock_and_exit "the Windows key"

# 5. Messages from another program: destroy, commands to the bar, hide, not topmost.
start_case messages
open_lock
wait_held
mark
witness send destroy >/dev/null || e2e_fail "the witness found no lock to send to"
witness send command 1010 >/dev/null || e2e_fail "the witness found no bar to send to"
witness send command 1001 >/dev/null
sleep 0.3
expect_locked "destroy and command messages"
e2e_shows_named 各種設定 && e2e_fail "a command message opened the settings dialog"
for what in hide notopmost; do
  witness send "$what" >/dev/null
  sent=$(e2e_now_ms)
  until [ "$(witness state)" = "lock 1 1" ]; do
    [ $(($(e2e_now_ms) - sent)) -lt 600 ] || { e2e_fail "after $what the lock is '$(witness state)' for 0.6 s"; break; }
    sleep 0.02
  done
done
expect_locked "hidden, then not topmost"
expect_nothing_reached_the_window "messages"
unlock_and_exit "messages"

# 5b. The end of the session: everything given back, and the program ends.
start_case session_end
open_lock
wait_held
witness send endsession >/dev/null || e2e_fail "the lock did not agree to the session's end"
e2e_wait_gone "$E2E_PID" 10000 || e2e_die "the program still runs 10 s after the session's end"
e2e_reap "$E2E_PID"
e2e_x mousemove 5 5
sleep 0.1
[ "$(e2e_pointer)" = "5 5" ] || e2e_fail "after the session's end the pointer is held at $(e2e_pointer)"
end_witness
e2e_log "session end: checked"

# 6. Keys typed while a slow record is checked reach the system as typed, not
# bunched after the check (a record of 3 000 000 iterations, wrong on purpose).
slow="pbkdf2-sha256\$3000000\$$(printf '0%.0s' {1..32})\$$(printf '0%.0s' {1..64})"
start_case slow_check "$slow\\r\\nm\\r\\n0\\r\\n0\\r\\n0\\r\\n"
open_lock
wait_held
e2e_x type --delay 30 x
e2e_x key Return
mark
# xdotool spends half the delay between a key's press and its release.
e2e_x type --delay 500 qwer
sleep 0.3
mapfile -t times < <(since_mark | awk '$1 == "hook" && $2 == "down" && ($3 == 81 || $3 == 87 || $3 == 69 || $3 == 82) { print $4 }')
if [ "${#times[@]}" != 4 ]; then
  e2e_fail "the witness's hook saw ${#times[@]} of the 4 keys typed during the check"
else
  for i in 1 2 3; do
    gap=$((times[i] - times[i - 1]))
    [ "$gap" -ge 125 ] || e2e_fail "key $((i + 1)) typed 250 ms after the one before reached the hook ${gap} ms after it"
  done
  e2e_log "keys during the check arrived $((times[1] - times[0])), $((times[2] - times[1])), $((times[3] - times[2])) ms apart"
fi
e2e_shows_named ZariVevo || e2e_fail "the lock closed on a wrong password"
witness send endsession >/dev/null || true
e2e_wait_gone "$E2E_PID" 10000 || e2e_die "the program still runs 10 s after the session's end"
e2e_reap "$E2E_PID"
end_witness
e2e_log "slow check: checked"
