#!/usr/bin/env bash
# Password records cross between the builds: a record the native build makes
# (the distribution's OpenSSL) opens in the Windows build under Wine
# (bcrypt.dll) and the reverse, and a record from Python's
# hashlib.pbkdf2_hmac opens in both. The hashlib record then opens the real
# exe's lock, typed as a user types it, where a near miss does not.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

tools="$(dirname "$E2E_EXE")/e2e-tools"
native=$tools/password_line_native
windows=$tools/password_line.exe
[ -x "$native" ] && [ -f "$windows" ] || e2e_die "password_line is missing in $tools: build the Windows tree"
command -v python3 >/dev/null || e2e_die "python3 is not installed"

# The tools take a password as the hex digits of its UTF-8 bytes.
hex() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n'; }
run_native() { timeout 60 "$native" "$@"; }
run_windows() { timeout 60 wine "$windows" "$@" 2>/dev/null | tr -d '\r'; }
# A record of $1 with a fresh salt and the dialog's count, made by hashlib.
hashlib_record() {
  timeout 60 python3 -c '
import hashlib, os, sys
salt = os.urandom(16)
key = hashlib.pbkdf2_hmac("sha256", sys.argv[1].encode("utf-8"), salt, 600000)
print("pbkdf2-sha256$600000$" + salt.hex() + "$" + key.hex())' "$1"
}
# Checks in one build: $1 the build, $2 the password, $3 the line, $4 the answer wanted.
expect_check() {
  local build=$1 password=$2 line=$3 want=$4 got
  got=$("run_$build" check "$(hex "$password")" "$line" || true)
  [ "$got" = "$want" ] || e2e_fail "$build build, '$password' on $line: '$got', expected '$want'"
}
is_record() { [[ $1 =~ ^pbkdf2-sha256\$600000\$[0-9a-f]{32}\$[0-9a-f]{64}$ ]]; }

password='合言葉 Velmora'
near='合言葉 velmora'
from_native=$(run_native make "$(hex "$password")") || e2e_die "the native build made no record"
from_windows=$(run_windows make "$(hex "$password")") || e2e_die "the Windows build made no record"
from_hashlib=$(hashlib_record "$password") || e2e_die "hashlib made no record"
for line in "$from_native" "$from_windows" "$from_hashlib"; do
  is_record "$line" || e2e_fail "not a record of the dialog's form: $line"
done
[ "$from_native" != "$from_windows" ] || e2e_fail "two builds drew the same salt"
for build in native windows; do
  for line in "$from_native" "$from_windows" "$from_hashlib"; do
    expect_check "$build" "$password" "$line" opens
    expect_check "$build" "$near" "$line" "stays locked"
  done
done
e2e_log "records cross between the builds and hashlib"

# --- the hashlib record on the real lock
bar_at="300\r\n300\r\n6525\r\n"
e2e_folder hashlib "$bar_at"
{
  printf '%s\r\n' "$from_hashlib"
  printf '%s\r\n' 'Pythonの鍵' 0 0 0
} | iconv -f UTF-8 -t CP932 >"$E2E_DIR/Setting"
e2e_start
e2e_wait_bar
# The keyhole icon of a bar at (20, 20): client (192, 4), 17 x 16, in a 1 px border.
e2e_x mousemove $((20 + 1 + 200)) $((20 + 1 + 12)) click 1
lock_up() { [ -n "$(e2e_x search --all --onlyvisible --pid "$E2E_PID" --name '^ZariVevo$' 2>/dev/null)" ]; }
deadline=$(($(e2e_now_ms) + 10000))
until lock_up; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no lock window within 10 s"
  sleep 0.02
done
sleep 0.7  # past the first tick: the lock has the keyboard
e2e_x type --delay 30 "$near"
e2e_x key Return
sleep 2  # a check under Wine takes about 0.8 s
lock_up || e2e_die "a near miss opened the lock"
e2e_x key ctrl+a BackSpace
e2e_x type --delay 30 "$password"
e2e_x key Return
deadline=$(($(e2e_now_ms) + 10000))
while lock_up; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the hashlib record's password did not open the lock within 10 s"
  sleep 0.05
done
e2e_exit_by_menu
e2e_log "the hashlib record opens the lock"
