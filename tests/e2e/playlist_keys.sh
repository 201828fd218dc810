#!/usr/bin/env bash
# The playlist from the keyboard alone, as a user without a mouse and a
# screen reader meet it, from other programs: the focus on the list when the
# window opens and after a drop (the window comes forward from another
# program's), Down and Enter play the entry they reach, Shift+F10 and the
# context-menu key open the playlist's menu at the selected row (the list's
# corner with none), whose entries work from the keys; what a reader that
# follows the focus hears at each step; and none of these keys does
# anything while the lock is up.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

e2e_need_tools focus_reader reader_witness playlist_witness lock_witness
e2e_need_probe
media="$(dirname "$E2E_EXE")/media"
[ -f "$media/titled.mp3" ] || e2e_die "$media/titled.mp3 is missing: build the Windows tree"
reader() { e2e_tool focus_reader "$@"; }

# Waits (bounded) until the reader finds the focus where it says WANT.
expect_focus() {
  local what=$1 want=$2 got deadline=$(($(e2e_now_ms) + 5000))
  until got=$(reader now) && [ "$got" = "$want" ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || { e2e_fail "$what: the reader finds '$got', not '$want'"; return; }
    sleep 0.1
  done
}

# Waits (bounded) for the pop-up menu and checks its top-left corner is X Y.
expect_menu_at() {
  local what=$1 x=$2 y=$3 l t deadline=$(($(e2e_now_ms) + 5000))
  until read -r l t _ _ <<<"$(reader menu)" && [ "$l" != none ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || { e2e_fail "$what: no menu opened"; return 1; }
    sleep 0.05
  done
  [ "$l $t" = "$x $y" ] || e2e_fail "$what: the menu opened at $l $t, not $x $y"
  sleep 0.15  # the menu's window shows a moment before its loop reads keys
}
expect_no_menu() {
  local deadline=$(($(e2e_now_ms) + 5000))
  until [ "$(reader menu)" = none ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || { e2e_fail "$1: the menu is still up"; return; }
    sleep 0.05
  done
}

# The screen place "X Y W H" of entry N (1-based) as the list tells it.
entry_place() { e2e_tool playlist_witness list | sed -n "$(($1 + 1))p" | cut -d'|' -f5 | tr , ' '; }
bar_title() { e2e_tool reader_witness dump VelmoraBar | sed -n 8p | cut -d'|' -f2; }

e2e_folder keys "20\r\n30\r\n6525\r\n"
cp "$media/tone.wav" "$E2E_DIR/first.wav"
cp "$media/titled.mp3" "$E2E_DIR/second.mp3"
printf 'abc\r\nm\r\n0\r\n0\r\n0\r\n' >"$E2E_DIR/Setting"  # the lock's password: abc
e2e_start
e2e_wait_bar

# --- the window opens with the focus on its (empty) list
e2e_listen 6000 "$E2E_DIR/open.events"
e2e_click_music_icon
state=$(e2e_wait_list '$1 == 0' 10000) || e2e_die "the playlist did not open (saw: $state)"
read -r _ _ left top right bottom <<<"$state"
expect_focus "Opened" "ListBox|0|BGM PLAYLIST, list, focused"
events=$(e2e_heard "$E2E_DIR/open.events")
grep -qx "focus ListBox 0|BGM PLAYLIST, list, focused" <<<"$events" ||
  e2e_fail "Opened: the reader heard no focus on the list:"$'\n'"$events"

# --- another program takes the keyboard; a drop brings the list back to it
(cd "$E2E_TOOLS" && exec timeout 60 wine ./lock_witness.exe watch 900 100 2>/dev/null) >"$E2E_DIR/other.log" &
OTHER=$!
E2E_PIDS+=("$OTHER")
deadline=$(($(e2e_now_ms) + 10000))
until [ -n "$(e2e_x search --onlyvisible --name '^LockWitness$' 2>/dev/null)" ] &&
  [ "$(reader now | cut -d"|" -f1)" = VelmoraLockWitness ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the other program never took the keyboard"
  sleep 0.1
done
e2e_listen 20000 "$E2E_DIR/keys.events"
(cd "$E2E_DIR" && timeout 60 wine "$E2E_PROBE" drop $(((left + right) / 2)) $(((top + bottom) / 2)) first.wav second.mp3) \
  >/dev/null 2>&1 || e2e_fail "the playlist did not take the drop"
state=$(e2e_wait_list '$1 == 2' 10000) || e2e_die "the dropped files were not listed (saw: $state)"
# The caret stands on the first entry; nothing is selected yet.
expect_focus "Dropped" "ListBox|1|first.wav, list item, focused"

# Continuous play off, from the keys: the menu at the list's corner (no
# row is selected), its first entry. The short tracks then stay put.
e2e_x key shift+F10
expect_menu_at "Shift+F10, nothing selected" "$left" "$top"
e2e_x key Down Return
expect_no_menu "The continuous-play entry"

e2e_x key Down
state=$(e2e_wait_list '$2 == 0' 5000) || e2e_fail "Down selected nothing (saw: $state)"
expect_focus "Down" "ListBox|1|first.wav, list item, selected focused"
e2e_x key Down
state=$(e2e_wait_list '$2 == 1' 5000) || e2e_fail "the second Down did not reach the second entry (saw: $state)"
expect_focus "Down again" "ListBox|2|テスト曲-作曲者, list item, selected focused"

# Enter plays the selected entry on the bar.
e2e_x key Return
deadline=$(($(e2e_now_ms) + 5000))
until [ "$(bar_title)" = "テスト曲-作曲者" ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || { e2e_fail "Enter did not play the selected entry: the bar shows '$(bar_title)'"; break; }
  sleep 0.1
done
# The track (1.5 s) ends; with continuous play off the selection stays.
sleep 2.5
state=$(e2e_list_state)
[ "$(cut -d' ' -f2 <<<"$state")" = 1 ] || e2e_fail "continuous play was not switched off from the keys (saw: $state)"
keys_elsewhere=$(grep -c 'window key' "$E2E_DIR/other.log" || true)
[ "$keys_elsewhere" = 0 ] || e2e_fail "after the drop $keys_elsewhere keys went to the other program"

# Shift+F10 opens the menu under the selected row; its delete entry by its access key.
read -r x y _ h <<<"$(entry_place 2)"
e2e_x key shift+F10
expect_menu_at "Shift+F10 on the second entry" "$x" "$((y + h))"
e2e_x key d
state=$(e2e_wait_list '$1 == 1' 5000) || e2e_fail "the menu's delete entry did not run from the keys (saw: $state)"
# The context-menu key: nothing is selected now, so at the list's corner.
e2e_x key Menu
expect_menu_at "The context-menu key, nothing selected" "$left" "$top"
e2e_x key Escape
expect_no_menu "Escape"

events=$(e2e_heard "$E2E_DIR/keys.events")
for want in "focus ListBox 1|first.wav, list item, focused" \
  "selection ListBox 1|first.wav, list item, selected focused" \
  "focus ListBox 2|テスト曲-作曲者, list item, selected focused" \
  "selection ListBox 2|テスト曲-作曲者, list item, selected focused"; do
  grep -qxF "$want" <<<"$events" || e2e_fail "the reader did not hear '$want'; it heard:"$'\n'"$events"
done
kill "$OTHER" 2>/dev/null || true

# --- the lock is up: none of the playlist's keys reaches it (the lock keeps
# the keyboard), and the drop's coming forward never takes it from the lock.
e2e_x key Down
state=$(e2e_wait_list '$2 == 0' 5000) || e2e_fail "Down selected nothing before the lock (saw: $state)"
before=$(bar_title)
read -r bx by _ _ < <(e2e_geometry "$E2E_BAR")
e2e_x mousemove $((bx + 1 + 200)) $((by + 1 + 12)) click 1  # the keyhole
e2e_wait_named ZariVevo
sleep 0.7  # the lock's first tick has taken the pointer
e2e_x key Return shift+F10 Menu
sleep 1
[ "$(reader menu)" = none ] || e2e_fail "a key opened the playlist's menu while the lock is up"
[ "$(bar_title)" = "$before" ] || e2e_fail "a key played an entry while the lock is up: the bar shows '$(bar_title)'"
e2e_shows_named ZariVevo || e2e_die "the keys closed the lock"
e2e_x type --delay 30 abc
e2e_x key Return
e2e_wait_unnamed ZariVevo
e2e_exit_by_menu accesskey
