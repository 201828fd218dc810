#!/usr/bin/env bash
# A long paste into the lock's box, as a passer-by would: 100 000 characters
# put on the clipboard, Ctrl+V, Enter. The lock answers "wrong" within the
# time of an ordinary check (each record has 600 000 iterations), and the
# owner's password typed then opens it as soon. A lock whose password is
# that very paste opens with it: the paste reached the box whole.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
command -v xclip >/dev/null || e2e_die "xclip is not installed"
command -v python3 >/dev/null || e2e_die "python3 is not installed"
e2e_init

bar_at="300\r\n300\r\n6525\r\n"
wrong="パスワードが違います"
# A check takes about 0.5 s under Wine; a paste derived as it stands, minutes.
check_ms=10000

# Writes the paste to FILE and prints a record of PASSWORD (a text, or
# "paste" for the paste itself) by Python's hashlib.
paste_and_record() {
  timeout 60 python3 -c '
import hashlib, os, sys
paste = ("合言葉 Velmora " * 7200)[:100000]
open(sys.argv[1], "w", encoding="utf-8").write(paste)
password = paste if sys.argv[2] == "paste" else sys.argv[2]
salt = os.urandom(16)
key = hashlib.pbkdf2_hmac("sha256", password.encode("utf-8"), salt, 600000)
print("pbkdf2-sha256$600000$" + salt.hex() + "$" + key.hex())' "$@"
}

# A lock of this folder's Setting, up with the keyboard in its box.
open_lock() {
  e2e_start
  e2e_wait_bar
  e2e_x mousemove $((20 + 1 + 200)) $((20 + 1 + 12)) click 1
  e2e_wait_named ZariVevo
  sleep 0.7  # past the first tick: the lock has the keyboard
}

# The paste file on the X clipboard, served by xclip until another takes it.
paste_into_box() {
  xclip -i -selection clipboard -quiet <"$1" >/dev/null 2>&1 &
  E2E_PIDS+=("$!")
  local deadline=$(($(e2e_now_ms) + 5000))
  until [ "$(e2e_clipboard | head -c 40)" = "$(head -c 40 "$1")" ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the paste did not reach the clipboard"
    sleep 0.05
  done
  e2e_x key ctrl+v
  sleep 1  # the box takes it in
}

status_line() { e2e_box_witness dump | sed -n 6p | cut -d'|' -f2; }

# This folder's Setting: the record RECORD and a message.
write_setting() {
  {
    printf '%s\r\n' "$1"
    printf '%s\r\n' 'ただいま離席中' 0 0 0
  } | iconv -f UTF-8 -t CP932 >"$E2E_DIR/Setting"
}

# Waits, from the Enter just pressed, for the lock to close, at most check_ms.
until_unlocked() {
  local asked
  asked=$(e2e_now_ms)
  while e2e_shows_named ZariVevo; do
    [ $(($(e2e_now_ms) - asked)) -lt "$check_ms" ] || e2e_die "$1 did not open the lock within $check_ms ms"
    sleep 0.05
  done
  e2e_log "$1 opened the lock after $(($(e2e_now_ms) - asked)) ms"
}

# --- a passer-by's paste, then the owner's password
e2e_folder paste "$bar_at"
record=$(paste_and_record "$E2E_DIR/paste.txt" 'Se7en') || e2e_die "hashlib made no record"
write_setting "$record"
open_lock
paste_into_box "$E2E_DIR/paste.txt"
e2e_x key Return
asked=$(e2e_now_ms)
until [ "$(status_line)" = "$wrong" ]; do
  [ $(($(e2e_now_ms) - asked)) -lt "$check_ms" ] ||
    e2e_die "the pasted text's check did not answer within $check_ms ms"
  sleep 0.1
done
e2e_log "the paste was answered after $(($(e2e_now_ms) - asked)) ms"
e2e_x key ctrl+a BackSpace
e2e_x type --delay 30 'Se7en'
e2e_x key Return
until_unlocked "the owner's password after the paste"
e2e_exit_by_menu

# --- the paste as the password: it reached the box whole
e2e_folder whole "$bar_at"
record=$(paste_and_record "$E2E_DIR/paste.txt" paste) || e2e_die "hashlib made no record"
write_setting "$record"
open_lock
paste_into_box "$E2E_DIR/paste.txt"
e2e_x key Return
until_unlocked "the paste, as its own lock's password,"
e2e_exit_by_menu
