#!/usr/bin/env bash
# Pictures for the documentation, made from a fresh program folder: the bar
# in Full mode (docs/bar.png), its main menu open below the logo
# (docs/menu.png), the settings dialog (docs/settings.png), the bar playing
# music (docs/playing.png) and the playlist window (docs/playlist.png), the
# screen lock (docs/lock.png), the launcher menu (docs/launcher.png), the clip
# menu (docs/clip_menu.png) and the clip editor (docs/cbc_setting.png), each
# cropped with a small margin. Run by hand:
#   tests/e2e/screenshots.sh [path/to/velmora.exe]
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
command -v import >/dev/null || e2e_die "import (ImageMagick) is not installed"
e2e_init

docs="$E2E_ROOT/docs"
margin=8
mkdir -p "$docs"

# Crops the screen to "X Y W H" plus the margin.
shoot() {
  local out=$1 x=$2 y=$3 w=$4 h=$5
  timeout 20 import -window root -crop "$((w + 2 * margin))x$((h + 2 * margin))+$((x - margin))+$((y - margin))" \
    +repage "$out"
}

# Waits (bounded) until the region is painted: not all black any more.
# Shoots the bar with every visible window of the program around it (its open
# menus), leaving out the window SKIP if one is given.
shoot_bar_and_menus() {
  local out=$1 skip=${2:-} id wx wy ww wh x0=$bx y0=$by x1=$((bx + bw)) y1=$((by + bh))
  for id in $(e2e_visible_of "$E2E_PID"); do
    [ "$id" != "$skip" ] || continue
    read -r wx wy ww wh < <(e2e_geometry "$id")
    x0=$((wx < x0 ? wx : x0)) y0=$((wy < y0 ? wy : y0))
    x1=$((wx + ww > x1 ? wx + ww : x1)) y1=$((wy + wh > y1 ? wy + wh : y1))
  done
  shoot "$out" "$x0" "$y0" $((x1 - x0)) $((y1 - y0))
}

wait_painted() {
  local x=$1 y=$2 w=$3 h=$4 probe="$E2E_DIR/probe.png" deadline=$(($(e2e_now_ms) + 5000))
  while :; do
    timeout 20 import -window root -crop "${w}x${h}+${x}+${y}" +repage "$probe"
    [ "$(convert "$probe" -format '%[fx:mean>0.05]' info:)" = 1 ] && return 0
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "nothing painted at ${w}x${h}+${x}+${y}"
    sleep 0.05
  done
}

# Top and Left 300 twips (20 px): room for the margin on every side.
e2e_folder full "300\r\n300\r\n6525\r\n"
e2e_start
e2e_wait_bar
read -r bx by bw bh < <(e2e_geometry "$E2E_BAR")
[ "$bw $bh" = "435 26" ] || e2e_die "the bar is ${bw}x${bh}, not in Full mode"
wait_painted "$bx" "$by" "$bw" "$bh"
sleep 1.2  # the first clock tick writes the date
shoot "$docs/bar.png" "$bx" "$by" "$bw" "$bh"

# The menu opens at the pointer: press near the logo's bottom edge so the
# menu hangs from the logo.
e2e_x mousemove $((bx + E2E_LOGO_DX)) $((by + 23)) click 3
e2e_wait_menu
read -r mx my mw mh < <(e2e_geometry "$E2E_MENU")
wait_painted "$mx" "$my" "$mw" "$mh"
e2e_x mousemove 1200 500  # no item under the pointer: none highlighted
x0=$((bx < mx ? bx : mx)) y0=$((by < my ? by : my))
x1=$((bx + bw > mx + mw ? bx + bw : mx + mw)) y1=$((by + bh > my + mh ? by + bh : my + mh))
shoot "$docs/menu.png" "$x0" "$y0" $((x1 - x0)) $((y1 - y0))
e2e_x key Escape

# The settings dialog, opened from the main menu, over a file with a message
# and two switches on (it never shows the stored password).
printf 'secret\r\n鍵を開けてください\r\n1\r\n0\r\n1\r\n' | iconv -f UTF-8 -t CP932 >"$E2E_DIR/Setting"
e2e_open_main_menu
e2e_x key s
deadline=$(($(e2e_now_ms) + 10000))
until st=$(e2e_x search --onlyvisible --name '^各種設定$' 2>/dev/null | head -n 1) && [ -n "$st" ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no settings dialog"
  sleep 0.05
done
read -r sx sy sw sh < <(e2e_geometry "$st")
wait_painted "$sx" "$sy" "$sw" "$sh"
e2e_x type --delay 30 'abc'
e2e_x mousemove 1200 500
sleep 0.3
shoot "$docs/settings.png" "$sx" "$sy" "$sw" "$sh"
e2e_x key alt+F4

# Music: a playlist of the test media, opened from the music icon; the first
# entry plays (a 1.5 s tone, long enough for the blink and the seek bar).
build=$(dirname "$E2E_EXE")
media=$build/media
[ -f "$media/titled.mp3" ] || e2e_die "$media is missing: build the Windows tree"
win() { echo "Z:$(tr '/' '\\' <<<"$1")"; }
printf 'テスト曲-作曲者\r\n%s\r\n日本語タイトル-歌手\r\n%s\r\n%s\r\n%s\r\n' "$(win "$media/titled.mp3")" \
  "$(win "$media/sjis.mp3")" "日本語の曲.wav" "$(win "$media/日本語の曲.wav")" | iconv -f UTF-8 -t CP932 >"$E2E_DIR/playlist.stg"
e2e_x mousemove $((bx + 1 + 152)) $((by + 1 + 12)) click 1
deadline=$(($(e2e_now_ms) + 10000))
until pl=$(e2e_x search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -v -x "$E2E_BAR" | head -n 1) && [ -n "$pl" ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no playlist window"
  sleep 0.05
done
read -r px py pw ph < <(e2e_geometry "$pl")
wait_painted "$px" "$py" "$pw" "$ph"
e2e_x mousemove $((px + 40)) $((py + 1 + 26 + 6)) click --repeat 2 --delay 60 1
e2e_x mousemove 1200 500  # away before the list's tool tip shows
sleep 0.7
shoot "$docs/playing.png" "$bx" "$by" "$bw" "$bh"
shoot "$docs/playlist.png" "$px" "$py" "$pw" "$ph"
e2e_log "wrote bar.png, menu.png, settings.png, playing.png and playlist.png in $docs"

# The screen lock, opened from the bar's keyhole icon, a password being typed;
# the pointer rests on the status line, where no tool tip shows.
printf 'abc\r\nただいま離席中です。すぐ戻ります\r\n0\r\n0\r\n0\r\n' | iconv -f UTF-8 -t CP932 >"$E2E_DIR/Setting"
e2e_x mousemove $((bx + 1 + 200)) $((by + 1 + 12)) click 1
deadline=$(($(e2e_now_ms) + 10000))
until zv=$(e2e_x search --all --onlyvisible --pid "$E2E_PID" --name '^ZariVevo$' 2>/dev/null | head -n 1) && [ -n "$zv" ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no lock window"
  sleep 0.05
done
read -r zx zy zw zh < <(e2e_geometry "$zv")
wait_painted "$zx" "$zy" "$zw" "$zh"
sleep 0.8  # the pointer is held from here on
e2e_x mousemove $((zx + 300)) $((zy + zh - 8))
e2e_x type --delay 30 abc
sleep 1
shoot "$docs/lock.png" "$zx" "$zy" "$zw" "$zh"
e2e_x key Return  # the right password: the pointer is free for what follows
until [ -z "$(e2e_x search --all --onlyvisible --pid "$E2E_PID" --name '^ZariVevo$' 2>/dev/null)" ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the lock did not open"
  sleep 0.05
done
e2e_log "wrote lock.png in $docs"

# The launcher menu with "Windowsアプリケーション" open, over the playing bar
# (docs/launcher.png): the shot holds the bar and both menus.
e2e_open_launcher_menu
e2e_x key Down Down Down Down Right
sleep 0.5
shoot_bar_and_menus "$docs/launcher.png" "$pl"
e2e_x key Escape Escape
e2e_log "wrote launcher.png in $docs"

# Clipboard copy: a fresh bar with clip entries, its clip menu open on
# "その他" (docs/clip_menu.png), then the editor (docs/cbc_setting.png).
e2e_exit_by_menu accesskey
e2e_folder clip "300\r\n300\r\n6525\r\n"
printf 'taro@example.jp\r\nhanako@example.jp\r\nhttp://example.jp/\r\n山田 太郎\r\n〒100-0001 東京都千代田区\r\nR&D 部\r\nいつもお世話になっております。\r\n' |
  iconv -f UTF-8 -t CP932 >"$E2E_DIR/ClipCopy.stg"
e2e_start
e2e_wait_bar
read -r bx by bw bh < <(e2e_geometry "$E2E_BAR")
wait_painted "$bx" "$by" "$bw" "$bh"
sleep 1.2  # the date
e2e_x mousemove $((bx + 1 + 176)) $((by + 1 + 19)) click 1
e2e_wait_menu
e2e_x key --delay 60 Down Down Down Down Right
sleep 0.5
shoot_bar_and_menus "$docs/clip_menu.png"
e2e_x key Escape Escape
e2e_open_main_menu
e2e_x key c
deadline=$(($(e2e_now_ms) + 10000))
until ed=$(e2e_visible_of "$E2E_PID" | grep -v -x "$E2E_BAR" | head -n 1) && [ -n "$ed" ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no editor window"
  sleep 0.05
done
read -r ex ey ew eh < <(e2e_geometry "$ed")
wait_painted "$ex" "$ey" "$ew" "$eh"
sleep 0.3
shoot "$docs/cbc_setting.png" "$ex" "$ey" "$ew" "$eh"
e2e_log "wrote clip_menu.png and cbc_setting.png in $docs"
