#!/usr/bin/env bash
# The bar as a screen reader meets it, from another program: the accessible
# object the bar hands over, its eight controls with their names, roles,
# places and states in every display mode, and default actions that go
# through the bar's own rules; what another program's event hook hears.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

e2e_need_tools reader_witness
e2e_need_probe
WITNESS="$E2E_TOOLS/reader_witness.exe"
witness() { e2e_tool reader_witness "$@"; }
dump() { witness dump VelmoraBar; }


# Roles: push button 2b, static text 29, progress bar 30. States: invisible
# 8000, read-only 40, unavailable 1.
names_roles=$'1|Velmora|2b\n2|DATE|29\n3|BGM OFF|2b\n4|クリップボードコピー|2b\n5|ZARI VEVO|2b\n6|スクリーンセイバー起動|2b\n7|VELMORA  -  BGM-Empty...|29\n8|クリックで曲の位置を指定|30'
# Client rectangles at 96 dpi as x,y,w,h; the screen place adds the bar's
# corner and its one-pixel border.
rects=(0,0,24,24 32,7,97,11 144,4,17,16 168,4,17,16 192,4,17,16 216,4,17,16 248,10,177,13 248,7,177,2)

# Checks a dump against the bar at BX,BY showing the first VISIBLE children.
expect_dump() {
  local what=$1 visible=$2 out bx by n name role state loc action value rx ry rw rh want_hidden
  out=$(dump)
  read -r bx by _ _ < <(e2e_geometry "$E2E_BAR")
  [ "$(sed -n 1p <<<"$out" | cut -d'|' -f7)" = 8 ] || { e2e_fail "$what: the bar tells $(sed -n 1p <<<"$out"), not 8 children"; return; }
  local date
  date=$(sed -n 3p <<<"$out" | cut -d'|' -f2)
  [ -n "$date" ] && [ "$date" != VELMORA ] || e2e_fail "$what: the date is named '$date', not the date it shows"
  got=$(sed -n '2,9p' <<<"$out" | cut -d'|' -f1-3 | sed "2s/|$date|/|DATE|/")
  [ "$got" = "$names_roles" ] || e2e_fail "$what: names and roles"$'\n'"$got"$'\n'"expected"$'\n'"$names_roles"
  while IFS='|' read -r n name role state loc action value; do
    IFS=, read -r rx ry rw rh <<<"${rects[$((n - 1))]}"
    [ "$loc" = "$((bx + 1 + rx)),$((by + 1 + ry)),$rw,$rh" ] || e2e_fail "$what: child $n ($name) at $loc, expected $((bx + 1 + rx)),$((by + 1 + ry)),$rw,$rh"
    want_hidden=$((n > visible))
    [ "$(((0x$state & 0x8000) != 0))" = "$want_hidden" ] || e2e_fail "$what: child $n ($name) state $state, invisible should be $want_hidden"
    case $n in
      1 | 2 | 4 | 7) [ "$action" = "メニューを開く" ] || e2e_fail "$what: child $n's action is '$action'" ;;
      3 | 5 | 6) [ "$action" = "押す" ] || e2e_fail "$what: child $n's action is '$action'" ;;
      8) [ "$value" = "0:00 / 0:00" ] || e2e_fail "$what: the seek bar's value is '$value'" ;;
    esac
  done < <(sed -n '2,9p' <<<"$out")
}

# Hooks the bar's events for MS milliseconds into FILE, in the background;
# returns once the hook is in. `heard FILE` waits for it to end and keeps
# what it heard in HEARD.
listen() {
  local ms=$1 file=$2 deadline=$(($(e2e_now_ms) + 10000))
  rm -f "$file"
  # Straight to the file: through a pipe, "ready" would wait in a buffer.
  (cd "$(dirname "$WITNESS")" && exec timeout 60 wine "$WITNESS" events VelmoraBar "$ms" 2>/dev/null) >"$file" &
  LISTENER=$!
  until grep -q $'^ready\r*$' "$file" 2>/dev/null; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the witness's event hook never went in"
    sleep 0.1
  done
}
heard() {
  wait "$LISTENER" || true
  HEARD=$(tr -d '\r' <"$1" | grep -v '^ready$' || true)
}

wait_first_tick() {
  local deadline=$(($(e2e_now_ms) + 5000))
  until [ "$(dump | sed -n 3p | cut -d'|' -f2)" != VELMORA ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the date never replaced VELMORA"
    sleep 0.2
  done
}

# --- every mode; the mode changes announced
e2e_folder compact "20\r\n30\r\n2055\r\n"
e2e_start
e2e_wait_bar
wait_first_tick
expect_dump "Compact" 2
e2e_exit_by_menu accesskey

e2e_folder modes "20\r\n30\r\n3615\r\n"
e2e_start
e2e_wait_bar
wait_first_tick
expect_dump "Normal" 6
# The logo's double-click to Icon mode hides five controls; back to Full
# shows them all; another program's event hook hears each of them once.
listen 9000 "$E2E_DIR/modes.events"
read -r x y _ _ < <(e2e_geometry "$E2E_BAR")
e2e_x mousemove $((x + E2E_LOGO_DX)) $((y + E2E_LOGO_DY)) click --repeat 2 --delay 60 1
sleep 1
expect_dump "Icon" 1
e2e_x mousemove $((x + E2E_LOGO_DX)) $((y + E2E_LOGO_DY)) click --repeat 2 --delay 60 1
sleep 1
expect_dump "Full" 8
heard "$E2E_DIR/modes.events"
modes=$(grep -E '^(show|hide) ' <<<"$HEARD" | cut -d' ' -f1,2 | tr '\n' ' ' || true)
[ "$modes" = "hide 2 hide 3 hide 4 hide 5 hide 6 show 2 show 3 show 4 show 5 show 6 show 7 show 8 " ] ||
  e2e_fail "the mode changes were heard as: $modes"

# --- the music icon's default action opens the playlist
[ "$(e2e_list_state)" = none ] || e2e_fail "a playlist window before the action"
[ "$(witness do VelmoraBar 3)" = 00000000 ] || e2e_fail "the music icon's default action failed"
state=$(e2e_wait_list '$1 == 0' 10000) || e2e_fail "no playlist window after the music icon's default action (saw: $state)"
e2e_exit_by_menu accesskey

# --- at 144 DPI every place scales with the screen, as the reader is told
# On a prefix of its own: the shared one keeps 96 DPI for the tests beside this one.
set_dpi() { wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
shared_dpi() {
  WINEPREFIX=${E2E_SHARED_PREFIX:-$WINEPREFIX} timeout 30 wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null |
    tr -d '\r' | awk '$1 == "LogPixels" { print $3 }' || true
}
shared_before=$(shared_dpi)
e2e_own_prefix dpi144
set_dpi 144 || e2e_die "could not set the screen to 144 DPI"
e2e_folder dpi144 "20\r\n30\r\n6525\r\n"
e2e_start
e2e_wait_bar
wait_first_tick
rects=(0,0,36,36 48,11,146,16 216,6,26,24 252,7,26,24 288,6,26,24 324,6,26,24 372,15,266,20 372,11,266,3)
expect_dump "Full at 144 DPI" 8
[ "$(shared_dpi)" = "$shared_before" ] || e2e_fail "the shared prefix's DPI became $(shared_dpi) while this case ran at 144"
e2e_exit_by_menu accesskey
e2e_shared_prefix
rects=(0,0,24,24 32,7,97,11 144,4,17,16 168,4,17,16 192,4,17,16 216,4,17,16 248,10,177,13 248,7,177,2)

# --- while a dialog holds the bar, the reader is told so and presses nothing
e2e_folder dialog "20\r\n30\r\n6525\r\n"
e2e_start
e2e_wait_bar
e2e_open_main_menu
e2e_x key v  # Velmora のバージョン情報(&V)
e2e_wait_named "  Velmora のバージョン情報"
unavailable=0
while IFS='|' read -r _ _ _ state _; do
  ((0x$state & 1)) && unavailable=$((unavailable + 1))
done < <(dump | sed -n '2,9p')
[ "$unavailable" = 8 ] || e2e_fail "$unavailable of 8 children unavailable while the version dialog is up"
[ "$(witness do VelmoraBar 3)" = 00000000 ] || e2e_fail "the music icon's default action failed"
sleep 1.5
[ "$(e2e_list_state)" = none ] || e2e_fail "the music icon's default action opened the playlist under the version dialog"
e2e_x key alt+F4  # the dialog has the keyboard
e2e_wait_unnamed "  Velmora のバージョン情報"
e2e_exit_by_menu accesskey

# --- a reader still holding the bar's object when the bar ends: the bar
# ends as always, and the reader's next question fails cleanly
e2e_folder outlive "20\r\n30\r\n6525\r\n"
e2e_start
e2e_wait_bar
rm -f "$E2E_DIR/outlive.out"
(cd "$(dirname "$WITNESS")" && exec timeout 30 wine "$WITNESS" outlive VelmoraBar 15000 2>/dev/null) >"$E2E_DIR/outlive.out" &
holder=$!
deadline=$(($(e2e_now_ms) + 10000))
until grep -q '^holding' "$E2E_DIR/outlive.out" 2>/dev/null; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the witness never got the bar's object"
  sleep 0.1
done
e2e_exit_by_menu accesskey
wait "$holder" || e2e_fail "the witness holding the object ended with $?"
answer=$(tr -d '\r' <"$E2E_DIR/outlive.out" | sed -n 2p)
case $answer in
  "gone 00000000" | "gone 00000001" | "still there" | "") e2e_fail "the reader's question after the bar ended: '$answer'" ;;
  "gone "*) ;;
  *) e2e_fail "the reader's question after the bar ended: '$answer'" ;;
esac

# --- what a reader hears while music plays: each new title once, the
# position at most once a second, and nothing at all while nothing changes
media="$(dirname "$E2E_EXE")/media"
e2e_folder playing "20\r\n30\r\n6525\r\n"
cp "$media/tone.wav" "$E2E_DIR/first.wav"
cp "$media/titled.mp3" "$E2E_DIR/second.mp3"
dir_win="Z:$(tr '/' '\\' <<<"$E2E_DIR")"
printf 'first.wav\r\n%s\\first.wav\r\nテスト曲-作曲者\r\n%s\\second.mp3\r\n' "$dir_win" "$dir_win" |
  iconv -f UTF-8 -t CP932 >"$E2E_DIR/playlist.stg"
e2e_start
e2e_wait_bar
wait_first_tick
listen 3000 "$E2E_DIR/quiet.events"
heard "$E2E_DIR/quiet.events"
[ -z "$HEARD" ] || e2e_fail "events while nothing changed: $(tr '\n' ';' <<<"$HEARD")"
e2e_click_music_icon
state=$(e2e_wait_list '$1 == 2' 10000) || e2e_die "the playlist did not load its two entries (saw: $state)"
read -r _ _ left top _ _ <<<"$state"
listen 6000 "$E2E_DIR/playing.events"
e2e_x mousemove $((left + 30)) $((top + 6)) click --repeat 2 --delay 60 1
state=$(e2e_wait_list '$2 == 1' 15000) || e2e_fail "the second entry did not start after the first (saw: $state)"
heard "$E2E_DIR/playing.events"
playing=$HEARD
titles=$(grep '^name 7 ' <<<"$playing" | cut -d' ' -f4- | tr '\n' ';' || true)
# The list plays round, so the two titles take turns: each told once a track.
case $titles in "first.wav;テスト曲-作曲者;"*) ;; *) e2e_fail "the titles were heard as '$titles'" ;; esac
awk -v RS=';' 'NR > 1 && $0 == last { bad = 1 } { last = $0 } END { exit bad }' <<<"$titles" ||
  e2e_fail "a title was told twice in a row: '$titles'"
grep -q '^value 8 ' <<<"$playing" || e2e_fail "the position was never heard while playing"
gaps=$(grep '^value 8 ' <<<"$playing" | awk 'NR > 1 && $3 - last < 900 { print $3 - last } { last = $3 }' || true)
[ -z "$gaps" ] || e2e_fail "the position was told again after $gaps ms"
grep -q '^name 2 ' <<<"$playing" && e2e_fail "the date was told again though it did not change"
e2e_exit_by_menu accesskey

# --- while locked, a default action runs nothing but what the lock lets through
e2e_folder locked "20\r\n30\r\n6525\r\n"
printf 'abc\r\nただいま離席中\r\n0\r\n0\r\n0\r\n' | iconv -f UTF-8 -t CP932 >"$E2E_DIR/Setting"
e2e_start
e2e_wait_bar
[ "$(witness do VelmoraBar 5)" = 00000000 ] || e2e_fail "the keyhole's default action failed"
e2e_wait_named ZariVevo
witness do VelmoraBar 3 >/dev/null
witness do VelmoraBar 1 >/dev/null
sleep 1.5
[ "$(e2e_list_state)" = none ] || e2e_fail "the music icon's default action opened the playlist while locked"
menus=$(e2e_visible_of "$E2E_PID" | grep -vx "$E2E_BAR" | wc -l)
[ "$menus" = 1 ] || e2e_fail "$menus windows besides the bar while locked: a menu opened"
