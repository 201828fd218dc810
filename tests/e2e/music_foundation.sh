#!/usr/bin/env bash
# Music a stock Windows has no DirectShow source for, as the user meets it
# there: DirectShow is taken away (Wine's quartz disabled for the bar), so
# the bar must list and play through Media Foundation. A FLAC and an M4A
# dropped on the playlist are listed with their titles; double-clicked, the
# first plays in real time (the seek bar reads its second second) and
# continuous play goes on to the second and back to the first; a text file
# named .flac is still refused with the unsupported-file message. Wine's
# load log shows Media Foundation came in and DirectShow did not.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

media="$(dirname "$E2E_EXE")/media"
playlist_witness="$(dirname "$E2E_EXE")/e2e-tools/playlist_witness.exe"
reader="$(dirname "$E2E_EXE")/e2e-tools/reader_witness.exe"
e2e_need_probe
for f in "$media/long.flac" "$media/long.m4a" "$media/notmusic.flac" "$playlist_witness" "$reader"; do
  [ -f "$f" ] || e2e_die "$f is missing: build the Windows tree"
done
titles() {
  (cd "$(dirname "$playlist_witness")" && timeout 30 wine "$playlist_witness" list 2>/dev/null) | tr -d '\r' |
    sed -n '2,$p' | cut -d'|' -f2 | tr '\n' ';' || true
}
# The seek bar's value as a reader hears it, e.g. "0:02 / 0:03".
seek_value() {
  (cd "$(dirname "$reader")" && timeout 30 wine "$reader" dump VelmoraBar 2>/dev/null) | tr -d '\r' |
    sed -n 9p | cut -d'|' -f7 || true
}

e2e_pulse
e2e_folder foundation
cp "$media/long.flac" "$E2E_DIR/first.flac"
cp "$media/long.m4a" "$E2E_DIR/second.m4a"
cp "$media/notmusic.flac" "$E2E_DIR/text.flac"
: >"$E2E_WORK/$E2E_NAME/wine.log"  # this run's loads only
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;quartz=d" WINEDEBUG=+loaddll e2e_start
e2e_wait_bar
state=$(e2e_open_playlist) || e2e_die "no empty playlist window after a click on the music icon (saw: $state)"
read -r _ _ left top right bottom <<<"$state"
drop() {
  (cd "$E2E_DIR" && timeout 60 wine "$E2E_PROBE" drop $(((left + right) / 2)) $(((top + bottom) / 2)) "$@") \
    >/dev/null 2>&1 || e2e_fail "the playlist did not take the drop of $*"
}

drop first.flac second.m4a
state=$(e2e_wait_list '$1 == 2' 20000) || e2e_die "the list holds not two entries after the drop (saw: $state)"
got=$(titles)
[ "$got" = "長い曲-FLAC;長いAAC-;" ] || e2e_fail "the entries are listed as '$got'"

# Double-click the first: it plays in real time, then the second, then the first again.
e2e_x mousemove $((left + 30)) $((top + 6)) click --repeat 2 --delay 60 1
start=$(e2e_now_ms)
state=$(e2e_wait_list '$2 == 0' 5000) || e2e_fail "the first entry is not selected after the double-click (saw: $state)"
sleep 2.2
value=$(seek_value)
[ "$value" = "0:02 / 0:03" ] || e2e_fail "2.2 s into the first track the seek bar reads '$value', not 0:02 / 0:03"
state=$(e2e_wait_list '$2 == 1' 15000) || e2e_fail "the second entry did not start after the first ended (saw: $state)"
took=$(($(e2e_now_ms) - start))
((took >= 2700)) || e2e_fail "the first track of 3 s ended after $took ms: faster than real time"
start=$(e2e_now_ms)
state=$(e2e_wait_list '$2 == 0' 15000) || e2e_fail "the first entry did not start again after the second ended (saw: $state)"
took=$(($(e2e_now_ms) - start))
((took >= 2500)) || e2e_fail "the second track of 3 s ended after $took ms: faster than real time"

# A text file under a music file's name: the unsupported-file message, and
# the window closes, its list saved.
drop text.flac
e2e_wait_named "MOON REEL" 20000
e2e_x key Return
e2e_wait_unnamed "MOON REEL"
[ "$(e2e_list_state)" = none ] || e2e_fail "the playlist window is still open after the unsupported file"

e2e_exit_by_menu accesskey
dir_win="Z:$(tr '/' '\\' <<<"$E2E_DIR")"
expected=$(printf '長い曲-FLAC\r\n%s\\first.flac\r\n長いAAC-\r\n%s\\second.m4a\r\n' "$dir_win" "$dir_win" | iconv -f UTF-8 -t CP932 | od -An -tx1)
actual=$(od -An -tx1 "$E2E_DIR/playlist.stg" 2>/dev/null || echo missing)
[ "$expected" = "$actual" ] || e2e_fail "playlist.stg after the exit: $(iconv -f CP932 -t UTF-8 "$E2E_DIR/playlist.stg" 2>&1 | head -5)"

log="$E2E_WORK/$E2E_NAME/wine.log"
grep -qi 'Loaded L".*\\mfplat\.dll"' "$log" || e2e_fail "the load log shows no mfplat.dll: Media Foundation never came in"
! grep -qi 'Loaded L".*\\quartz\.dll"' "$log" || e2e_fail "the load log shows quartz.dll: DirectShow was there after all"
e2e_log "listed, played in real time and went on through Media Foundation alone"
