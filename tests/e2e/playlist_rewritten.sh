#!/usr/bin/env bash
# Another program rewrites playlist.stg in place while the playlist window
# reads it: it cuts the file, writes half of its new list and holds there,
# so the window lists 1 000 of the 2 000 entries; then it finishes. The list
# was not changed, so the exit writes nothing: the file is the other
# program's, whole.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init
e2e_need_probe
witness="$(dirname "$E2E_EXE")/e2e-tools/file_witness.exe"
[ -f "$witness" ] || e2e_die "$witness is missing: build the Windows tree"

# 2 000 entries of 32 bytes each: half the bytes are exactly 1 000 entries.
entries() {
  local i
  for i in $(seq -f '%04g' 0 1999); do printf '%s %s\r\nC:\\music\\%s%s.mp3\r\n' "$1" "$i" "$1" "$i"; done
}

e2e_folder rewritten
entries Old >"$E2E_DIR/playlist.stg"
finished="$E2E_WORK/$E2E_NAME/finished.stg"
entries New >"$finished"
[ "$(stat -c %s "$finished")" = 64000 ] || e2e_die "the finished list is not 64 000 bytes"

(cd "$E2E_DIR" && exec wine "$witness" rewrite playlist.stg ..\\finished.stg half.mark go.mark 60000) \
  >>"$E2E_WORK/$E2E_NAME/wine.log" 2>&1 &
writer=$!
E2E_PIDS+=("$writer")
deadline=$(($(e2e_now_ms) + 20000))
until [ -f "$E2E_DIR/half.mark" ]; do
  kill -0 "$writer" 2>/dev/null || e2e_die "the writer ended before writing half the file"
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the writer wrote no half within 20 s"
  sleep 0.05
done
[ "$(stat -c %s "$E2E_DIR/playlist.stg")" = 32000 ] || e2e_die "the file is not cut to its half"

e2e_start
e2e_wait_bar
e2e_click_music_icon
state=$(e2e_wait_list '$1 == 1000' 10000) || e2e_die "the window does not list the half it found (saw: $state)"

# The other program finishes its file.
touch "$E2E_DIR/go.mark"
e2e_wait_gone "$writer" 20000 || e2e_die "the writer did not finish within 20 s"
e2e_reap "$writer"
[ "$E2E_RC" = 0 ] || e2e_die "the writer failed with exit code $E2E_RC"
cmp -s "$E2E_DIR/playlist.stg" "$finished" || e2e_die "the writer's file is not whole before the exit"

e2e_exit_by_menu accesskey
cmp -s "$E2E_DIR/playlist.stg" "$finished" ||
  e2e_fail "after the exit playlist.stg holds $(stat -c %s "$E2E_DIR/playlist.stg") bytes, not the other program's 64 000"
[ ! -e "$E2E_DIR/playlist.stg.tmp" ] || e2e_fail "a temporary is left beside playlist.stg"
