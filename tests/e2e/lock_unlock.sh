#!/usr/bin/env bash
# The screen lock from the real exe, driven as a user does: a click on the
# bar's keyhole icon opens the lock in the middle of the screen; half a
# second later the pointer is held inside it and cannot be moved out; the
# task-switch keys change nothing; the typed password and Enter free the
# pointer and close the lock. Without a settings file the lock says so and
# never opens. A password set in the settings dialog (a salted record) opens
# the lock, and only it does. Settings gone at an unlock attempt: the lock's
# message answers to the keyboard and to a click, and the lock stays.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

# The bar at (20, 20); its EL icon at client (192, 4), 17 x 16, inside a 1 px border.
bar_at="300\r\n300\r\n6525\r\n"
click_keyhole() { e2e_x mousemove $((20 + 1 + 200)) $((20 + 1 + 12)) click 1; }
WITNESS="$(dirname "$E2E_EXE")/e2e-tools/lock_reader_witness.exe"
[ -f "$WITNESS" ] || e2e_die "$WITNESS is missing: build the Windows tree"
witness() { (cd "$(dirname "$WITNESS")" && timeout 30 wine "$WITNESS" "$@" 2>/dev/null) | tr -d "\r" || true; }

pointer() { e2e_pointer; }
wait_named() { e2e_wait_named "$@"; }
wait_unnamed() { e2e_wait_unnamed "$@"; }
# Moves the pointer to (x, y) and checks where it ends up.
expect_pointer_after_move() {
  local what=$1 x=$2 y=$3 want=$4 got
  e2e_x mousemove "$x" "$y"
  sleep 0.1
  got=$(pointer)
  [ "$got" = "$want" ] || e2e_fail "$what: the pointer moved to $x,$y is at $got, expected $want"
}
expect_pointer_inside() {
  local what=$1 x=$2 y=$3 px py
  e2e_x mousemove "$x" "$y"
  sleep 0.1
  read -r px py < <(pointer)
  if [ "$px" -lt "$cl" ] || [ "$px" -ge "$cr" ] || [ "$py" -lt "$ct" ] || [ "$py" -ge "$cb" ]; then
    e2e_fail "$what: the pointer moved to $x,$y got out to $px,$py (held to $cl,$ct-$cr,$cb)"
  fi
}

# --- locked and unlocked
e2e_folder locked "$bar_at"
printf 'abc\r\nただいま離席中\r\n0\r\n0\r\n0\r\n' | iconv -f UTF-8 -t CP932 >"$E2E_DIR/Setting"
e2e_start
e2e_wait_bar
opened=$(e2e_now_ms)
click_keyhole
wait_named ZariVevo
lock=$E2E_FOUND
read -r lx ly lw lh < <(e2e_geometry "$lock")
# 417 x 62 client pixels in a 1 px border, centred on the 1280 x 800 screen.
[ "$lw $lh" = "419 64" ] || e2e_fail "the lock window is ${lw}x${lh}, expected 419x64"
[ "$lx $ly" = "$(((1280 - lw) / 2)) $(((800 - lh) / 2))" ] || e2e_fail "the lock window is at $lx,$ly, not centred"
cl=$((lx + 1)) ct=$((ly + 1)) cr=$((lx + lw - 1)) cb=$((ly + lh - 1))
centre="$(((cl + cr) / 2)) $(((ct + cb) / 2))"
# The first tick moves the pointer to the middle of the lock and holds it there.
deadline=$((opened + 5000))
until [ "$(pointer)" = "$centre" ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the pointer is at $(pointer), never moved to the lock's middle $centre"
  sleep 0.02
done
took=$(($(e2e_now_ms) - opened))
[ "$took" -ge 400 ] || e2e_fail "the pointer was taken after ${took} ms, before the half second"
[ "$took" -le 900 ] || e2e_fail "the pointer was taken only after ${took} ms, not at the half second"
e2e_log "pointer held after ${took} ms"
expect_pointer_inside "to the bar" 30 30
expect_pointer_inside "to the far corner" 1279 799
expect_pointer_inside "just above" "$cl" $((ct - 1))
expect_pointer_inside "just right" "$cr" "$ct"
# Task switching and the start menu keys: the lock stays and keeps the keyboard.
e2e_x key alt+Tab
e2e_x key ctrl+Escape
e2e_x key super
sleep 0.2
e2e_x type --delay 30 abd
e2e_x key Return
sleep 0.5
[ -n "$(e2e_x search --all --onlyvisible --pid "$E2E_PID" --name '^ZariVevo$' 2>/dev/null)" ] ||
  e2e_die "a wrong password closed the lock"
expect_pointer_inside "after a wrong password" 5 5
e2e_x key BackSpace
e2e_x type --delay 30 c
e2e_x key Return
wait_unnamed ZariVevo
expect_pointer_after_move "unlocked" 5 5 "5 5"
expect_pointer_after_move "unlocked, far corner" 1270 790 "1270 790"
e2e_exit_by_menu
e2e_log "locked: checked"

# --- a password set in the settings dialog
e2e_folder dialog "$bar_at"
e2e_start
e2e_wait_bar
e2e_open_main_menu
e2e_x key s
wait_named 各種設定
# The focus starts in the password box; OK is four steps past the message.
e2e_x type --delay 30 'Se7en'
e2e_x key Tab
e2e_x type --delay 30 'back soon'
e2e_x key Tab Tab Tab Tab space
wait_unnamed 各種設定
line1=$(head -n 1 "$E2E_DIR/Setting" | tr -d '\r')
[[ $line1 == pbkdf2-sha256\$* ]] || e2e_fail "the dialog wrote no password record: $line1"
click_keyhole
wait_named ZariVevo
sleep 0.7
e2e_x type --delay 30 'se7en'  # the other case
e2e_x key Return
sleep 1
[ -n "$(e2e_x search --all --onlyvisible --pid "$E2E_PID" --name '^ZariVevo$' 2>/dev/null)" ] ||
  e2e_die "the password in the other case opened the lock"
e2e_x key ctrl+a BackSpace
e2e_x type --delay 30 'Se7en'
e2e_x key Return
wait_unnamed ZariVevo
expect_pointer_after_move "unlocked by the dialog's password" 5 5 "5 5"
e2e_exit_by_menu
e2e_log "dialog: checked"

# --- no settings file: the message, then no lock
e2e_folder unset "$bar_at"
e2e_start
e2e_wait_bar
click_keyhole
wait_named Velmora
# The lock is shown first, then the settings are read.
[ -n "$(e2e_x search --all --onlyvisible --pid "$E2E_PID" --name '^ZariVevo$' 2>/dev/null)" ] ||
  e2e_fail "no lock window under the message"
sleep 0.7  # past the first tick: a failed start never holds the pointer
expect_pointer_after_move "under the message" 5 5 "5 5"
e2e_x key Return
wait_unnamed Velmora
wait_unnamed ZariVevo
expect_pointer_after_move "after the message" 1200 500 "1200 500"
e2e_exit_by_menu
e2e_log "unset: checked"

# --- the settings gone while locked: the lock's own message box answers to
# the keyboard (the lock keeps keys only from windows not its own), then the
# lock is as it was and opens once the settings are back
e2e_folder gone "$bar_at"
printf 'abc\r\nm\r\n0\r\n0\r\n0\r\n' >"$E2E_DIR/Setting"
e2e_start
e2e_wait_bar
opened=$(e2e_now_ms)
click_keyhole
wait_named ZariVevo
read -r lx ly lw lh < <(e2e_geometry "$E2E_FOUND")
cl=$((lx + 1)) ct=$((ly + 1)) cr=$((lx + lw - 1)) cb=$((ly + lh - 1))
centre="$(((cl + cr) / 2)) $(((ct + cb) / 2))"
until [ "$(pointer)" = "$centre" ]; do
  [ $(($(e2e_now_ms) - opened)) -lt 5000 ] || e2e_die "the pointer is at $(pointer), never held in the lock at $centre"
  sleep 0.02
done
mv "$E2E_DIR/Setting" "$E2E_DIR/Setting.away"
e2e_x type --delay 30 abc
e2e_x key Return
wait_named Velmora
sleep 0.2
e2e_x key Return
wait_unnamed Velmora
e2e_shows_named ZariVevo || e2e_die "the message at an unlock attempt closed the lock"
expect_pointer_inside "after the message" 5 5
# Once more, answered with the mouse: a press on the message box's own
# button reaches it (the lock's mouse hook knows where its own boxes stand).
e2e_x key Return
wait_named Velmora
deadline=$(($(e2e_now_ms) + 5000))
until read -r bx by < <(witness button) && [ "$bx" != none ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the witness finds no button in the lock's message box"
  sleep 0.1
done
e2e_x mousemove "$bx" "$by" click 1
wait_unnamed Velmora
e2e_shows_named ZariVevo || e2e_die "the message clicked away closed the lock"
mv "$E2E_DIR/Setting.away" "$E2E_DIR/Setting"
e2e_x key Return
wait_unnamed ZariVevo
expect_pointer_after_move "unlocked after the message" 5 5 "5 5"
e2e_exit_by_menu
e2e_log "gone while locked: checked"
