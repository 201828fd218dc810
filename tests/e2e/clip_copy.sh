#!/usr/bin/env bash
# Clipboard copy as a user has it, in the real exe: the clip icon's menu
# copies each entry from ClipCopy.stg (read back from the X clipboard), an
# empty entry leaves the clipboard as it was, "&" picks an entry by key but
# is copied as stored; the editor opened from the main menu saves typed
# texts on OK, and Cancel or the close box leave the file alone. While it
# is open the bar takes no input; after each way out it does again.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
command -v xclip >/dev/null || e2e_die "xclip is not installed"
command -v iconv >/dev/null || e2e_die "iconv is not installed"
e2e_init

# Visible windows of the program other than the bar, one id a line.
others() { e2e_visible_of "$E2E_PID" | grep -v -x "$E2E_BAR" || true; }

wait_no_others() {
  local deadline=$(($(e2e_now_ms) + 5000))
  while [ -n "$(others)" ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

# Opens the clip icon's menu with a left press and walks it with keys.
# The menu: 設定, -, メールアドレス ▸, ホームページアドレス ▸, -, その他 ▸.
clip_menu() {
  e2e_x mousemove $((bx + 1 + 176)) $((by + 1 + 12)) click 1
  e2e_wait_menu
  # shellcheck disable=SC2086  # the keys are words
  e2e_x key --delay 40 $1
  wait_no_others || e2e_fail "the clip menu is still open after: $1"
}

# The entries' submenus: Down walks to the title, Right opens it with its
# first item selected.
declare -A entry_keys=(
  [1]="Down Down Right" [2]="Down Down Right Down" [3]="Down Down Down Right"
  [4]="Down Down Down Down Right" [5]="Down Down Down Down Right Down"
  [6]="Down Down Down Down Right Down Down" [7]="Down Down Down Down Right Down Down Down")

copy_entry() { clip_menu "${entry_keys[$1]} Return"; }

expect_clipboard() {
  local want=$1 what=$2 got
  got=$(e2e_clipboard)
  [ "$got" = "$want" ] || e2e_fail "$what: the clipboard holds '$got', expected '$want'"
}

# The editor: the program's one window besides the bar and its menus.
open_editor() {
  e2e_open_main_menu
  e2e_x key c  # CBC設定(&C)
  local deadline=$(($(e2e_now_ms) + 10000))
  until EDITOR=$(others | head -n 1) && [ -n "$EDITOR" ] && [ "$(xdotool getwindowname "$EDITOR")" = "CBC設定" ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no CBC設定 window after the main menu's CBC設定(&C)"
    sleep 0.05
  done
  sleep 0.2
}

# A left press on the clip icon opens nothing while the bar is disabled.
expect_bar_disabled() {
  e2e_x mousemove $((bx + 1 + 176)) $((by + 1 + 12)) click 1
  sleep 0.5
  local n
  n=$(others | wc -l)
  [ "$n" = 1 ] || e2e_fail "$1: the bar opened a menu while the editor is open"
}

wait_editor_gone() {
  local deadline=$(($(e2e_now_ms) + 5000))
  while e2e_visible_of "$E2E_PID" | grep -q -x "$EDITOR"; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || { e2e_fail "$1: the editor is still open"; return 1; }
    sleep 0.02
  done
}

# The bar takes input again: its clip menu opens (and closes with Escape).
expect_bar_enabled() {
  clip_menu Escape
}

# The file holds exactly this text (printf format) in code page 932.
expect_cp932() {
  local format=$1 what=$2
  # shellcheck disable=SC2059
  cmp -s "$E2E_DIR/ClipCopy.stg" <(printf -- "$format" | iconv -f UTF-8 -t CP932) && return 0
  e2e_fail "$what: ClipCopy.stg holds $(iconv -f CP932 -t UTF-8 "$E2E_DIR/ClipCopy.stg" | od -An -c | tr -s ' \n' ' ')"
}

file_state() { stat -c '%s %.9Y' "$E2E_DIR/ClipCopy.stg"; }

e2e_folder clip
# Entry 2 is empty, entry 5 has an access key.
printf 'taro@example.jp\r\n\r\nhttp://example.jp/\r\n山田 太郎\r\nR&D\r\n  \r\nその他4\r\n' | iconv -f UTF-8 -t CP932 \
  >"$E2E_DIR/ClipCopy.stg"
e2e_start
e2e_wait_bar
read -r bx by _ _ <<<"$(e2e_geometry "$E2E_BAR")"

copy_entry 1
expect_clipboard "taro@example.jp" "entry 1"
copy_entry 4
expect_clipboard "山田 太郎" "entry 4"
copy_entry 6
expect_clipboard "  " "entry 6 (spaces)"
# "d" is R&D's access key in its submenu; the copy keeps the "&".
clip_menu "Down Down Down Down Right d"
expect_clipboard "R&D" "entry 5 by its access key"
e2e_put_marker "marker of the test"
copy_entry 2
expect_clipboard "marker of the test" "entry 2 (empty)"
e2e_log "copy menu: checked"

# The editor: type into the home-page box and mail address 1, OK by key.
open_editor
expect_bar_disabled "editor open"
e2e_x key --delay 40 Tab Tab End shift+Home
e2e_x type --delay 30 "http://新しい.jp/"
e2e_x key --delay 40 Tab
e2e_x type --delay 30 "ja-"
# From mail address 1 back round to OK: mail 2, other 1 to 4, OK.
e2e_x key --delay 40 Tab Tab Tab Tab Tab Tab space
wait_editor_gone "OK" &&
  expect_cp932 'ja-taro@example.jp\r\n\r\nhttp://新しい.jp/\r\n山田 太郎\r\nR&D\r\n  \r\nその他4\r\n' "after OK"
expect_bar_enabled
copy_entry 3
expect_clipboard "http://新しい.jp/" "entry 3 after OK"
e2e_log "editor OK: checked"

# Cancel, then the close box: typed texts are dropped, the file untouched.
before=$(file_state)
sleep 1.1  # a rewrite would show in the file's time
open_editor
e2e_x type --delay 30 "x"  # on OK: nothing is typed
e2e_x key --delay 40 Tab Tab
e2e_x type --delay 30 "dropped"
e2e_x key --delay 40 shift+Tab space  # Cancel
wait_editor_gone "Cancel" || true
[ "$(file_state)" = "$before" ] || e2e_fail "Cancel: ClipCopy.stg changed ($before, now $(file_state))"
expect_bar_enabled

open_editor
e2e_x key --delay 40 Tab Tab
e2e_x type --delay 30 "dropped"
read -r ex ey ew _ <<<"$(e2e_geometry "$EDITOR")"
# The close box: the caption's right end, inside the frame.
e2e_x mousemove $((ex + ew - 13)) $((ey + 12)) click 1
wait_editor_gone "close box" || true
[ "$(file_state)" = "$before" ] || e2e_fail "close box: ClipCopy.stg changed ($before, now $(file_state))"
expect_bar_enabled
copy_entry 3
expect_clipboard "http://新しい.jp/" "entry 3 after Cancel and the close box"
e2e_log "editor Cancel and close box: checked"

# OK where the file cannot be written: a message, the old file whole, the
# editor still open with the typed text.
mkdir -p "$E2E_DIR/ClipCopy.stg.tmp/blocked"
saved=$(od -An -tx1 "$E2E_DIR/ClipCopy.stg")
open_editor
e2e_x key --delay 40 Tab Tab Tab
e2e_x type --delay 30 "kept "
e2e_x key --delay 40 shift+Tab shift+Tab shift+Tab space
deadline=$(($(e2e_now_ms) + 5000))
until box=$(others | grep -v -x "$EDITOR" | head -n 1) && [ -n "$box" ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no message after OK into a folder that cannot be written"
  sleep 0.05
done
[ "$(od -An -tx1 "$E2E_DIR/ClipCopy.stg")" = "$saved" ] || e2e_fail "unwritable: ClipCopy.stg changed"
e2e_x key Return  # the message's OK
sleep 0.3
others | grep -q -x "$EDITOR" || e2e_fail "unwritable: the editor closed"
expect_bar_disabled "after the failed save"
rm -rf "$E2E_DIR/ClipCopy.stg.tmp"
# The typed text is still there: OK now saves it.
e2e_x key --delay 40 space
wait_editor_gone "OK after the failed save" &&
  expect_cp932 'kept ja-taro@example.jp\r\n\r\nhttp://新しい.jp/\r\n山田 太郎\r\nR&D\r\n  \r\nその他4\r\n' "OK after the failed save"
e2e_log "editor OK into an unwritable folder: checked"

e2e_exit_by_menu accesskey
