#!/usr/bin/env bash
# Dropping an album from another program: the drag returns to that program
# at once, the list fills afterwards in the dropped order, and the bar's
# exit saves it whole.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

media="$(dirname "$E2E_EXE")/media"
e2e_need_probe
[ -f "$media/titled.mp3" ] || e2e_die "$media/titled.mp3 is missing: build the Windows tree"

files=40
e2e_folder album
names=()
for ((i = 0; i < files; i++)); do
  names+=("$(printf '%02d' "$i").mp3")
  cp "$media/titled.mp3" "$E2E_DIR/${names[i]}"
done
e2e_start
e2e_wait_bar
state=$(e2e_open_playlist) || e2e_die "no empty playlist window after a click on the music icon (saw: $state)"
read -r _ _ left top right bottom <<<"$state"

out=$( (cd "$E2E_DIR" && timeout 60 wine "$E2E_PROBE" drop $(((left + right) / 2)) $(((top + bottom) / 2)) "${names[@]}") \
  2>/dev/null | tr -d '\r') || e2e_fail "the playlist did not take the drop"
drag_ms=$(sed -n 's/^drag \([0-9]*\) ms$/\1/p' <<<"$out")
[ -n "$drag_ms" ] || e2e_die "the drag source printed no time (saw: $out)"
# Probing 40 files takes seconds; the drag waits for none of it.
[ "$drag_ms" -le 500 ] || e2e_fail "the drag of $files files held the dragging program $drag_ms ms"
state=$(e2e_wait_list "\$1 == $files" 30000) || e2e_die "the list holds not $files entries after the drop (saw: $state)"

e2e_exit_by_menu accesskey
dir_win="Z:$(tr '/' '\\' <<<"$E2E_DIR")"
expected=""
for name in "${names[@]}"; do
  printf -v line 'テスト曲-作曲者\r\n%s\\%s\r\n' "$dir_win" "$name"
  expected+=$line
done
expected=$(printf '%s' "$expected" | iconv -f UTF-8 -t CP932 | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/playlist.stg" 2>/dev/null || echo missing)
[ "$expected" = "$actual" ] || e2e_fail "playlist.stg after the exit is not the $files files in order: $(iconv -f CP932 -t UTF-8 "$E2E_DIR/playlist.stg" 2>&1 | head -4)"
e2e_log "the drag took $drag_ms ms; $files entries listed in order and saved"
