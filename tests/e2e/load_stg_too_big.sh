#!/usr/bin/env bash
# A Load.stg of 1 GiB - 1 byte (a sparse file, past the read limit): the bar
# shows at once at its first place with a bounded peak working set, works,
# and the exit keeps the file, saying so in its box.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init
witness="$(dirname "$E2E_EXE")/e2e-tools/file_witness.exe"
[ -f "$witness" ] || e2e_die "$witness is missing: build the Windows tree"

limit_ms=3000
limit_kb=200000

e2e_folder gibibyte
truncate -s $((1024 * 1024 * 1024 - 1)) "$E2E_DIR/Load.stg"
stamp=$(stat -c '%s %Y %y' "$E2E_DIR/Load.stg")

t0=$(e2e_now_ms)
e2e_start
e2e_wait_bar
t1=$(e2e_now_ms)
sleep 1  # past the first clock tick, as bench/startup.sh reads it
hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$E2E_PID/status")
e2e_log "the bar showed after $((t1 - t0)) ms, peak working set $hwm kB"
[ $((t1 - t0)) -lt "$limit_ms" ] || e2e_fail "the bar showed after $((t1 - t0)) ms, not within $limit_ms"
[ "$hwm" -lt "$limit_kb" ] || e2e_fail "peak working set $hwm kB, not under $limit_kb kB"
e2e_expect_geometry "the bar with a Load.stg it could not read" "0 0 435 26" || true

# It works: the main menu opens and its exit entry runs; the exit's box says
# the place was not saved over the file.
e2e_open_main_menu
e2e_x key x
deadline=$(($(e2e_now_ms) + 10000))
until e2e_shows_named Velmora || ! kill -0 "$E2E_PID" 2>/dev/null || [ "$(e2e_now_ms)" -ge "$deadline" ]; do
  sleep 0.05
done
if e2e_shows_named Velmora; then
  text=$( (cd "$(dirname "$witness")" && timeout 20 wine "$witness" message 2>/dev/null) | tr -d '\r' || true)
  case $text in
    "ウインドウの位置を保存できませんでした。"*Load.stg*"そのまま残しました"*"64 MB"*) ;;
    *) e2e_fail "the exit's box reads: $text" ;;
  esac
  e2e_x key Return
else
  e2e_fail "the exit showed no box about Load.stg"
fi
e2e_wait_gone "$E2E_PID" 10000 || e2e_die "velmora.exe still runs 10 s after the exit's box"
e2e_reap "$E2E_PID"
[ "$E2E_RC" = 0 ] || e2e_fail "velmora.exe ended with exit code $E2E_RC"
[ "$(stat -c '%s %Y %y' "$E2E_DIR/Load.stg")" = "$stamp" ] ||
  e2e_fail "Load.stg is now $(stat -c '%s %y' "$E2E_DIR/Load.stg"), was $stamp"
[ ! -e "$E2E_DIR/Load.stg.tmp" ] || e2e_fail "a temporary is left beside Load.stg"
