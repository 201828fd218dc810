#!/usr/bin/env bash
# The lock against a program that keeps taking the front: a rival of our own
# (tests/e2e/tools/lock_witness.cpp, "rival") puts a topmost window over the
# lock and calls SetForegroundWindow, BringWindowToTop and HWND_TOPMOST every
# 2 ms. Keys typed and clicks played on it meanwhile must reach it not at
# all; the rival says how often it really held the front and the lock's
# middle, or the case proves nothing. Then once more with a rival whose
# window names the lock as its owner. Afterwards the lock is still up and
# holds the pointer, and the right password and a click on its keyhole open
# it.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

WITNESS="$(dirname "$E2E_EXE")/e2e-tools/lock_witness.exe"
[ -f "$WITNESS" ] || e2e_die "$WITNESS is missing: build the Windows tree"

# The bar at (20, 20); its EL icon at client (192, 4), inside a 1 px border.
bar_at="300\r\n300\r\n6525\r\n"
rival_ms=4000

witness() { (cd "$(dirname "$WITNESS")" && timeout 20 wine "$WITNESS" "$@" 2>/dev/null) | tr -d '\r'; }

e2e_folder rival "$bar_at"
printf 'abc\r\nm\r\n0\r\n0\r\n0\r\n' >"$E2E_DIR/Setting"
e2e_start
e2e_wait_bar
opened=$(e2e_now_ms)
e2e_x mousemove $((20 + 1 + 200)) $((20 + 1 + 12)) click 1
e2e_wait_named ZariVevo
read -r lx ly lw lh < <(e2e_geometry "$E2E_FOUND")
cl=$((lx + 1)) ct=$((ly + 1)) cr=$((lx + lw - 1)) cb=$((ly + lh - 1))
mx=$(((cl + cr) / 2)) my=$(((ct + cb) / 2))
until [ "$(e2e_pointer)" = "$mx $my" ]; do
  [ $(($(e2e_now_ms) - opened)) -lt 5000 ] || e2e_die "the pointer is at $(e2e_pointer), never held in the lock at $mx,$my"
  sleep 0.02
done

# One rival's run: typing, Enter and a task switcher, then clicks on its
# window where it covers the lock (the pointer cannot leave the lock): left,
# right, middle and the wheel. It must get none of them. Then the lock is up
# as it was. The rival's window may have gone with the X keyboard focus,
# which then rests on the root window (typed keys reach no Wine program, and
# Wine holds the pointer for none): a click on the lock's box gives it back,
# as a user does; another when X ignored the request as older than the
# rival's going. Then the lock has the keyboard and holds the pointer again.
rival_round() {
  local name=$1 log="$E2E_DIR/rival-$1.log" pid started summary keys chars buttons front top tries got clicked
  (cd "$(dirname "$WITNESS")" && exec timeout 30 wine "$WITNESS" rival "$rival_ms" "${@:2}") >"$log" 2>/dev/null &
  pid=$!
  E2E_PIDS+=("$pid")
  started=$(e2e_now_ms)
  until grep -q ready "$log" 2>/dev/null; do
    [ $(($(e2e_now_ms) - started)) -lt 20000 ] || e2e_die "$name: the rival did not start"
    sleep 0.05
  done
  sleep 0.3  # a few rounds of taking the front before the first key

  e2e_x type --delay 40 'qwerty'
  e2e_x key Return alt+F4 space
  for button in 1 3 1 2 4 5 1 1; do
    e2e_x mousemove "$mx" "$my" click "$button"
    sleep 0.1
  done
  e2e_x type --delay 40 'asdf'

  e2e_wait_gone "$pid" $((rival_ms + 10000)) || e2e_die "$name: the rival still runs $((rival_ms / 1000 + 10)) s after it started"
  e2e_reap "$pid"
  summary=$(tr -d '\r' <"$log" | grep '^rival got' || true)
  [ -n "$summary" ] || e2e_die "$name: the rival reported nothing (exit code $E2E_RC)"
  read -r _ _ keys chars buttons _ front _ top _ tries <<<"$summary"
  e2e_log "$name: the rival held the front after $front and the lock's middle after $top of its $tries tries"
  [ "$front" -gt 0 ] || e2e_fail "$name: the rival never held the front: the case proves nothing"
  [ "$top" -gt 0 ] || e2e_fail "$name: the rival's window was never over the lock's middle: the case proves nothing"
  if [ "$keys $chars" != "0 0" ]; then
    got=$(tr -d '\r' <"$log" | grep -E '^rival (key|char)' | tr '\n' ',' || true)
    e2e_fail "$name: $keys key presses and $chars characters typed under the lock reached the rival: $got"
  fi
  if [ "$buttons" != 0 ]; then
    got=$(tr -d '\r' <"$log" | grep '^rival button' | tr '\n' ',' || true)
    e2e_fail "$name: $buttons of the clicks on the rival over the lock reached it: $got"
  fi

  kill -0 "$E2E_PID" 2>/dev/null || e2e_die "$name: the program ended"
  e2e_shows_named ZariVevo || e2e_die "$name: the lock is gone"
  for _ in 1 2 3; do
    e2e_x mousemove $((cl + 120 + 100)) $((ct + 3 + 9)) click 1
    clicked=$(e2e_now_ms)
    until [ "$(e2e_x getwindowfocus 2>/dev/null)" = "$lock_x" ]; do
      [ $(($(e2e_now_ms) - clicked)) -lt 1000 ] || continue 2
      sleep 0.05
    done
    break
  done
  [ "$(e2e_x getwindowfocus 2>/dev/null)" = "$lock_x" ] ||
    e2e_die "$name: 3 clicks on the lock's box left the X keyboard focus on $(e2e_x getwindowfocus 2>&1)"
  until [ "$(witness keyboard)" = "front VelmoraZariVevo focus Edit" ]; do
    [ $(($(e2e_now_ms) - clicked)) -lt 3000 ] || e2e_die "$name: 3 s after the click the keyboard is not in the lock: $(witness keyboard)"
    sleep 0.05
  done
  until
    e2e_x mousemove 5 5
    sleep 0.05
    read -r px py < <(e2e_pointer)
    [ "$px" -ge "$cl" ] && [ "$px" -lt "$cr" ] && [ "$py" -ge "$ct" ] && [ "$py" -lt "$cb" ]
  do
    [ $(($(e2e_now_ms) - clicked)) -lt 3000 ] || e2e_die "$name: 3 s after the click on the lock the pointer is free at $px,$py"
  done
}

lock_x=$E2E_FOUND
rival_round plain
# A window that names the lock as its owner is still another program's.
rival_round owned owned

# The right password, and a click on the keyhole (client 392, 4, 17 x 16):
# clicks on the lock are its own still.
e2e_x key ctrl+a BackSpace
e2e_x type --delay 30 abc
e2e_x mousemove $((cl + 392 + 8)) $((ct + 4 + 8)) click 1
clicked=$(e2e_now_ms)
while e2e_shows_named ZariVevo; do
  [ $(($(e2e_now_ms) - clicked)) -lt 10000 ] || e2e_die "the right password and a click on the keyhole left the lock up for 10 s"
  sleep 0.05
done
e2e_x mousemove 5 5
sleep 0.1
[ "$(e2e_pointer)" = "5 5" ] || e2e_fail "after the unlock the pointer is held at $(e2e_pointer)"
e2e_exit_by_menu
