#!/usr/bin/env bash
# The playlist's list and the clip editor's boxes as a screen reader meets
# them, from another program: the list named by its title strip, with a
# list item for each entry (its title as drawn, the skipped mark included,
# its place and whether it is selected), after a load and after a drop; each
# of the editor's boxes named by the label above it, its text as its value.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

WITNESS="$(dirname "$E2E_EXE")/e2e-tools/playlist_witness.exe"
[ -f "$WITNESS" ] || e2e_die "$WITNESS is missing: build the Windows tree"
e2e_need_probe
media="$(dirname "$E2E_EXE")/media"
[ -f "$media/titleonly.mp3" ] || e2e_die "$media/titleonly.mp3 is missing: build the Windows tree"
witness() { (cd "$(dirname "$WITNESS")" && timeout 30 wine "$WITNESS" "$@" 2>/dev/null) | tr -d "\r" || true; }

# Roles: list 21, list item 22, editable text 2a. States: selected 2,
# focused 4, focusable 100000, selectable 200000.
LIST_ROLE=21 ITEM_ROLE=22 TEXT_ROLE=2a

# Checks the list's dump: its name and role, then "TITLE" or "TITLE*" (the
# entry is selected) for each entry in order; each entry's row lies inside
# the list, one under the other.
expect_list() {
  local what=$1 out head count n name role state loc x y w h last_y=-1 want got=()
  shift
  out=$(witness list)
  head=$(sed -n 1p <<<"$out")
  IFS='|' read -r name role _ _ _ _ count <<<"${head#window }"
  [ "$name" = "BGM PLAYLIST" ] && [ "$role" = "$LIST_ROLE" ] ||
    e2e_fail "$what: the list tells itself as '$head'"
  [ "$count" = $# ] || e2e_fail "$what: the list tells $count entries, not $#"
  read -r _ _ left top right bottom <<<"$(e2e_list_state)"
  while IFS='|' read -r n name role state loc _ _; do
    [ "$role" = "$ITEM_ROLE" ] || e2e_fail "$what: entry $n ($name) has the role $role"
    (((0x$state & 0x300000) == 0x300000)) || e2e_fail "$what: entry $n ($name) is not selectable: $state"
    IFS=, read -r x y w h <<<"$loc"
    ((x >= left && x + w <= right && y >= top && y + h <= bottom && y > last_y && h > 0)) ||
      e2e_fail "$what: entry $n ($name) at $loc, outside the list $left,$top-$right,$bottom or not under the one before"
    last_y=$y
    if (((0x$state & 0x2) != 0)); then got+=("$name*"); else got+=("$name"); fi
  done < <(sed -n '2,$p' <<<"$out")
  want=$(printf '%s;' "$@")
  [ "$(printf '%s;' "${got[@]}")" = "$want" ] || e2e_fail "$what: the entries are told as '$(printf '%s;' "${got[@]}")', not '$want'"
}

# --- a loaded list, a drop, a double-click and an entry continuous play skips
e2e_folder playlist "20\r\n30\r\n6525\r\n"
cp "$media/tone.wav" "$E2E_DIR/first.wav"
cp "$media/titled.mp3" "$E2E_DIR/second.mp3"
cp "$media/titleonly.mp3" "$E2E_DIR/dropped.mp3"
dir_win="Z:$(tr '/' '\\' <<<"$E2E_DIR")"
printf 'first.wav\r\n%s\\first.wav\r\ngone.wav\r\n%s\\gone.wav\r\nテスト曲-作曲者\r\n%s\\second.mp3\r\n' \
  "$dir_win" "$dir_win" "$dir_win" | iconv -f UTF-8 -t CP932 >"$E2E_DIR/playlist.stg"
e2e_start
e2e_wait_bar
e2e_click_music_icon
state=$(e2e_wait_list '$1 == 3' 10000) || e2e_die "the playlist did not load its three entries (saw: $state)"
read -r _ _ left top right bottom <<<"$state"
expect_list "Loaded" first.wav gone.wav テスト曲-作曲者

out=$( (cd "$E2E_DIR" && timeout 60 wine "$E2E_PROBE" drop $(((left + right) / 2)) $(((top + bottom) / 2)) dropped.mp3) \
  2>/dev/null | tr -d '\r') || e2e_fail "the playlist did not take the drop"
state=$(e2e_wait_list '$1 == 4' 10000) || e2e_die "the dropped file was not listed (saw: $state)"
expect_list "Dropped" first.wav gone.wav テスト曲-作曲者 "Morning Walk-"

# The first entry plays; at its end the missing one is skipped and marked,
# and the third plays, selected.
e2e_x mousemove $((left + 30)) $((top + 6)) click --repeat 2 --delay 60 1
state=$(e2e_wait_list '$2 == 0' 5000) || e2e_fail "the double-click selected nothing (saw: $state)"
expect_list "Playing" first.wav* gone.wav テスト曲-作曲者 "Morning Walk-"
focused=$(witness list | sed -n 2p | cut -d'|' -f4)
(((0x$focused & 0x4) != 0)) || e2e_fail "the entry double-clicked is not told as focused: $focused"
state=$(e2e_wait_list '$2 == 2' 15000) || e2e_fail "continuous play did not move past the missing entry (saw: $state)"
expect_list "Skipped" first.wav 【スキップ】gone.wav テスト曲-作曲者* "Morning Walk-"
e2e_exit_by_menu accesskey

# --- the clip editor's boxes
e2e_folder editor "20\r\n30\r\n6525\r\n"
printf 'a@example.jp\r\nb@example.jp\r\nhttp://www.example.jp/\r\nその一\r\nその二\r\n\r\nその四\r\n' |
  iconv -f UTF-8 -t CP932 >"$E2E_DIR/ClipCopy.stg"
e2e_start
e2e_wait_bar
e2e_open_main_menu
e2e_x key c  # CBC設定(&C)
e2e_wait_named "CBC設定"
boxes=$(witness boxes | cut -d'|' -f1,2,6)
want=$'メールアドレス|2a|a@example.jp\nメールアドレス|2a|b@example.jp\nホームページアドレス|2a|http://www.example.jp/\nその他|2a|その一\nその他|2a|その二\nその他|2a|\nその他|2a|その四'
[ "$boxes" = "$want" ] || e2e_fail "the editor's boxes are told as"$'\n'"$boxes"$'\n'"expected"$'\n'"$want"
e2e_x key alt+F4
e2e_wait_unnamed "CBC設定"
e2e_exit_by_menu accesskey
