#!/usr/bin/env bash
# A playlist.stg that is one line of 10 MB (no entry in it) and one of
# 1 GiB - 1 byte (a sparse file, past the read limit): the window says it
# could not read the file, naming it and why, within 2 s and with a bounded
# peak working set; the exit keeps the file byte for byte.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init
witness="$(dirname "$E2E_EXE")/e2e-tools/file_witness.exe"
[ -f "$witness" ] || e2e_die "$witness is missing: build the Windows tree"

limit_ms=2000
limit_kb=200000

# The message box's text, as another program reads it.
message_text() { (cd "$(dirname "$witness")" && timeout 20 wine "$witness" message 2>/dev/null) | tr -d '\r' || true; }

one_case() {
  local name=$1 reason=$2 stamp t0 t1 hwm text
  stamp=$(stat -c '%s %Y %y' "$E2E_DIR/playlist.stg")
  e2e_start
  e2e_wait_bar
  t0=$(e2e_now_ms)
  e2e_click_music_icon
  e2e_wait_named Velmora $((limit_ms + 3000))
  t1=$(e2e_now_ms)
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$E2E_PID/status")
  e2e_log "$name: the message after $((t1 - t0)) ms, peak working set $hwm kB"
  [ $((t1 - t0)) -lt "$limit_ms" ] || e2e_fail "$name: the message came after $((t1 - t0)) ms, not within $limit_ms"
  [ "$hwm" -lt "$limit_kb" ] || e2e_fail "$name: peak working set $hwm kB, not under $limit_kb kB"
  text=$(message_text)
  case $text in
    "プレイリストを読み込めませんでした。"*playlist.stg*"$reason"*) ;;
    *) e2e_fail "$name: the message reads: $text" ;;
  esac
  e2e_x key Return
  e2e_wait_unnamed Velmora
  e2e_exit_by_menu accesskey
  [ "$(stat -c '%s %Y %y' "$E2E_DIR/playlist.stg")" = "$stamp" ] ||
    e2e_fail "$name: playlist.stg is now $(stat -c '%s %y' "$E2E_DIR/playlist.stg"), was $stamp"
}

e2e_folder one_line
head -c 10485760 /dev/zero | tr '\0' 'x' >"$E2E_DIR/playlist.stg"
cp "$E2E_DIR/playlist.stg" "$E2E_WORK/$E2E_NAME/one_line.stg"
one_case one_line "項目がひとつもありません"
cmp -s "$E2E_DIR/playlist.stg" "$E2E_WORK/$E2E_NAME/one_line.stg" || e2e_fail "one_line: the bytes changed"

e2e_folder gibibyte
truncate -s $((1024 * 1024 * 1024 - 1)) "$E2E_DIR/playlist.stg"
one_case gibibyte "64 MB"
# Still a hole: nothing was written into it.
[ "$(du -k "$E2E_DIR/playlist.stg" | cut -f1)" -lt 1024 ] || e2e_fail "gibibyte: playlist.stg takes disk now"
