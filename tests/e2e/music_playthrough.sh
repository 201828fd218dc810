#!/usr/bin/env bash
# Background music as a user has it: open the playlist from the bar's music
# icon, drop two files on it from another program (an OLE drag like
# Explorer's), double-click the first: it plays to its end and the second
# starts by itself. The bar's exit then saves the playlist.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

media="$(dirname "$E2E_EXE")/media"
e2e_need_probe
[ -f "$media/tone.wav" ] || e2e_die "$media/tone.wav is missing: build the Windows tree"

e2e_folder playthrough
cp "$media/tone.wav" "$E2E_DIR/first.wav"
cp "$media/titled.mp3" "$E2E_DIR/second.mp3"
e2e_start
e2e_wait_bar
state=$(e2e_open_playlist) || e2e_die "no empty playlist window after a click on the music icon (saw: $state)"
read -r _ _ left top right bottom <<<"$state"

# Dropped from a second program onto the middle of the list.
(cd "$E2E_DIR" && timeout 30 wine "$E2E_PROBE" drop $(((left + right) / 2)) $(((top + bottom) / 2)) first.wav second.mp3) \
  >/dev/null 2>&1 || e2e_fail "the playlist did not take the drop"
state=$(e2e_wait_list '$1 == 2' 10000) || e2e_die "the list holds not two entries after the drop (saw: $state)"

# Double-click the first row: it plays; 1.5 s later the second starts by itself.
e2e_x mousemove $((left + 30)) $((top + 6)) click --repeat 2 --delay 60 1
state=$(e2e_wait_list '$2 == 0' 5000) || e2e_fail "the first entry is not selected after the double-click (saw: $state)"
state=$(e2e_wait_list '$2 == 1' 15000) || e2e_fail "the second entry did not start after the first ended (saw: $state)"

e2e_exit_by_menu accesskey
dir_win="Z:$(tr '/' '\\' <<<"$E2E_DIR")"
expected=$(printf 'first.wav\r\n%s\\first.wav\r\nテスト曲-作曲者\r\n%s\\second.mp3\r\n' "$dir_win" "$dir_win" | iconv -f UTF-8 -t CP932 | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/playlist.stg" 2>/dev/null || echo missing)
[ "$expected" = "$actual" ] || e2e_fail "playlist.stg after the exit: $(iconv -f CP932 -t UTF-8 "$E2E_DIR/playlist.stg" 2>&1 | od -c | head -5)"
e2e_log "played through and saved"
