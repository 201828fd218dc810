#!/usr/bin/env bash
# The bar from the keyboard alone, as a blind user meets it, heard by a
# reader of our own in another program (it follows the focus events and
# speaks the object each names): the logo has the focus at start, Tab and
# the arrows walk the strip, Enter, Shift+F10 and the context-menu key open
# each control's menu at it and its commands run, the focus comes back to
# the control that had it after a dialog and after the lock, and nothing
# runs while the lock is up.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

e2e_need_tools focus_reader
e2e_need_probe
reader() { e2e_tool focus_reader "$@"; }

# Notes how much the reader has said; `heard N WHAT` then waits (bounded)
# for the reader to speak the bar's child N after that, as the last word on
# the bar, named and focused.
mark() { MARK=$(tr -d '\r' <"$SPEECH" | wc -l); }
heard() {
  local want=$1 what=$2 deadline=$(($(e2e_now_ms) + 10000)) last
  while :; do
    last=$(tr -d '\r' <"$SPEECH" | tail -n +"$((MARK + 1))" | awk '$1 == "focus" && $2 == "VelmoraBar" { l = $0 } END { print l }')
    last=${last#focus VelmoraBar }
    [ "${last%%|*}" = "$want" ] && break
    if [ "$(e2e_now_ms)" -ge "$deadline" ]; then
      e2e_fail "$what: the reader's last word on the bar is '${last:-nothing}', not child $want"
      return 1
    fi
    sleep 0.1
  done
  # "NAME, ROLE, STATES[, VALUE]"
  local spoken=${last#*|} name states
  name=${spoken%%, *}
  states=${spoken#*, }
  states=${states#*, }
  states=${states%%,*}
  if [ -z "$name" ] || [ "$name" = "?" ]; then e2e_fail "$what: child $want is spoken without a name: '$spoken'"; fi
  [[ " $states " == *" focused "* ]] || e2e_fail "$what: child $want is spoken as not focused: '$spoken'"
  mark
}
# What the bar's object says has the focus: "CHILD".
focused() { reader focus VelmoraBar | cut -d'|' -f1; }
others() { e2e_visible_of "$E2E_PID" | grep -vx "$E2E_BAR" || true; }
# Waits for a menu and checks its top-left is (X, Y) on the screen.
menu_at() {
  local x=$1 y=$2 what=$3 mx my
  e2e_wait_menu
  read -r mx my _ _ < <(e2e_geometry "$E2E_MENU")
  [ "$mx $my" = "$x $y" ] || e2e_fail "$what: the menu opened at $mx,$my, not at the control ($x,$y)"
}
no_menu() {
  sleep 0.7
  [ -z "$(others)" ] || e2e_fail "$1: a window opened: $(others | tr '\n' ' ')"
}

SPEECH="$E2E_WORK/$E2E_NAME/speech"
mkdir -p "$E2E_WORK/$E2E_NAME"
# The reader hears from before the bar starts.
e2e_listen 100000 "$SPEECH"
mark

# --- at start the logo has the focus, and the reader is told so
e2e_folder walk "20\r\n30\r\n6525\r\n"
e2e_start
e2e_wait_bar
read -r bx by _ _ < <(e2e_geometry "$E2E_BAR")
heard 1 "at start"
[ "$(focused)" = 1 ] || e2e_fail "at start the bar's object names '$(reader focus VelmoraBar)' as focused, not the logo"

# --- Tab and the arrows walk the strip, each stop heard
walk=(Tab:2 Right:3 Tab:4 shift+Tab:3 Left:2 Left:1 Left:7 Right:1)
for step in "${walk[@]}"; do
  e2e_x key "${step%%:*}"
  heard "${step##*:}" "${step%%:*}"
done
[ "$(focused)" = 1 ] || e2e_fail "after the walk the bar names '$(reader focus VelmoraBar)' as focused"

# --- Enter on the logo: the main menu, under the logo; Escape runs nothing
e2e_x key Return
menu_at $((bx + 1)) $((by + 1 + 24)) "Enter on the logo"
e2e_x key Escape
no_menu "Escape in the main menu"
# Shift+F10 on the date: the launcher menu, under the date
e2e_x key Tab
heard 2 "Tab to the date"
e2e_x key shift+F10
menu_at $((bx + 1 + 32)) $((by + 1 + 18)) "Shift+F10 on the date"
e2e_x key Escape
no_menu "Escape in the launcher menu"
# The context-menu key on the title: the player's menu, under the title;
# its first entry opens the playlist
e2e_x key Left Left
heard 7 "Left to the title"
e2e_x key Menu
menu_at $((bx + 1 + 248)) $((by + 1 + 23)) "the context-menu key on the title"
e2e_x key b  # BGMプレイリスト(&B)
state=$(e2e_wait_list '$1 == 0' 10000) || e2e_fail "the player menu's entry did not open the playlist (saw: $state)"
e2e_exit_by_menu accesskey

# --- after each dialog and after the lock, the focus comes back to the
# control that opened it, and the reader is told
e2e_folder dialogs "20\r\n30\r\n6525\r\n"
printf 'abc\r\nただいま離席中\r\n0\r\n0\r\n0\r\n' | iconv -f UTF-8 -t CP932 >"$E2E_DIR/Setting"
e2e_start
e2e_wait_bar
read -r bx by _ _ < <(e2e_geometry "$E2E_BAR")
heard 1 "at the second start"
# Opens a window from the focused control's menu (KEYS after Enter), waits
# for it, closes it with Alt+F4 and waits for the focus to come back to CHILD.
through_window() {
  local keys=$1 name=$2 child=$3
  e2e_x key Return
  e2e_wait_menu
  e2e_x key "$keys"
  e2e_wait_named "$name"
  sleep 0.3
  mark
  e2e_x key alt+F4
  e2e_wait_unnamed "$name"
  heard "$child" "after $name"
  [ "$(focused)" = "$child" ] || e2e_fail "after $name the bar names '$(reader focus VelmoraBar)' as focused"
}
through_window v "  Velmora のバージョン情報" 1
through_window s "各種設定" 1
e2e_x key Tab Tab Tab
heard 4 "Tab to the clip icon"
through_window s "CBC設定" 4

# The lock: opened by Enter on the keyhole; while it is up, keys another
# program posts to the bar move nothing, press nothing and open no menu
e2e_x key Right
heard 5 "Right to the keyhole"
e2e_x key Return
e2e_wait_named ZariVevo
sleep 0.7  # past the lock's first tick: it holds the pointer and the keyboard
[ "$(reader keys VelmoraBar 0x09 0x27 0x0D 0x20 0x5D menu)" = posted ] || e2e_fail "the witness could not post keys to the bar"
n=$(others | wc -l)
[ "$n" = 1 ] || e2e_fail "keys posted to the locked bar opened $((n - 1)) windows besides the lock"
mark
e2e_x type --delay 30 abc
e2e_x key Return
e2e_wait_unnamed ZariVevo
heard 5 "after the lock"
[ "$(focused)" = 5 ] || e2e_fail "after the lock the bar names '$(reader focus VelmoraBar)' as focused"
e2e_x key Return  # free again: the same key opens the lock
e2e_wait_named ZariVevo
e2e_x type --delay 30 abc
e2e_x key Return
e2e_wait_unnamed ZariVevo
e2e_exit_by_menu accesskey
