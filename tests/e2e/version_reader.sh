#!/usr/bin/env bash
# The version dialog as a screen reader and a high-contrast user meet it,
# from other programs: the focus on the dialog as it opens, heard as a
# dialog with its title and its texts; its four texts as static-text
# children in their places; and its texts, the settings dialog's labels
# and check boxes and the clip editor's labels drawn readable in a black
# scheme (on a copy of the prefix with a wineserver of its own, as the
# colours are the session's).
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

e2e_need_tools focus_reader reader_witness
command -v import >/dev/null || e2e_die "import (ImageMagick) is not installed"
reader() { e2e_tool focus_reader "$@"; }
CAPTION="  Velmora のバージョン情報"

# Pixels of the screen rectangle X Y W H lighter (light) or darker (dark)
# than mid grey.
pixels() {
  local kind=$1 x=$2 y=$3 w=$4 h=$5
  import -window root -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk -v kind="$kind" '{ s = $1 + $2 + $3; if (kind == "light" ? s > 384 : s < 384) n++ } END { print n + 0 }'
}
open_version() {
  e2e_open_main_menu
  e2e_x key v  # Velmora のバージョン情報(&V)
  e2e_wait_named "$CAPTION"
  sleep 0.5  # painted
}
close_version() {
  e2e_x key alt+F4
  e2e_wait_unnamed "$CAPTION"
}

# The text area of the dialog: right of the icon, the whole client height.
text_area() {
  read -r cx cy cw ch <<<"$(reader client VelmoraVersion)"
  echo "$((cx + 50)) $cy $((cw - 50)) $ch"
}

# --- the usual scheme: what a reader hears and finds, the dark text drawn
e2e_folder normal "20\r\n30\r\n6525\r\n"
e2e_start
e2e_wait_bar
e2e_listen 8000 "$E2E_DIR/open.events"
open_version
said="$CAPTION, dialog, focused: VELMORA / Version / 1.0.7 / Copyright (C) 2026 Velmora"
got=$(reader now)
[ "$got" = "VelmoraVersion|0|$said" ] || e2e_fail "the reader finds the focus at '$got', not on the dialog saying '$said'"
# Role static text 29, read-only 40; places inside the client area.
read -r cx cy _ _ <<<"$(reader client VelmoraVersion)"
dump=$(e2e_tool reader_witness dump VelmoraVersion)
want="window $CAPTION|12|"
[[ "$(sed -n 1p <<<"$dump")" == "$want"*"|4" ]] || e2e_fail "the dialog tells itself as '$(sed -n 1p <<<"$dump")'"
want=$(printf '%s\n' "1|VELMORA|29|40|$((cx + 56)),$((cy + 8)),113,25||" "2|Version|29|40|$((cx + 56)),$((cy + 32)),49,17||" \
  "3|1.0.7|29|40|$((cx + 112)),$((cy + 32)),81,17||" "4|Copyright (C) 2026 Velmora|29|40|$((cx + 56)),$((cy + 48)),177,16||")
[ "$(sed -n '2,$p' <<<"$dump")" = "$want" ] || e2e_fail "the dialog's texts are told as"$'\n'"$(sed -n '2,$p' <<<"$dump")"$'\n'"expected"$'\n'"$want"
# shellcheck disable=SC2046
normal_text=$(pixels dark $(text_area))
close_version
events=$(e2e_heard "$E2E_DIR/open.events")
grep -qxF "focus VelmoraVersion 0|$said" <<<"$events" || e2e_fail "the reader heard nothing of the dialog opening:"$'\n'"$events"
e2e_exit_by_menu accesskey
((normal_text > 200)) || e2e_fail "the dialog shows only $normal_text dark text pixels in the usual scheme"

# --- a black scheme: the texts are drawn light on it
e2e_own_prefix contrast
[ "$(reader scheme)" = set ] || e2e_die "the black scheme could not be set"
e2e_folder black "20\r\n30\r\n6525\r\n"
e2e_start
e2e_wait_bar
open_version
# shellcheck disable=SC2046
black_text=$(pixels light $(text_area))
((black_text * 2 > normal_text)) ||
  e2e_fail "in a black scheme the version dialog shows $black_text light text pixels ($normal_text dark in the usual one)"
close_version
e2e_open_main_menu
e2e_x key s  # 各種設定(&S)
e2e_wait_named "各種設定"
sleep 0.5
# Client places at 96 DPI of two labels and a check box's text (right of its box).
read -r cx cy _ _ <<<"$(reader client VelmoraSetting)"
for place in "Password: 16 24 65 17" "Message: 16 48 65 17" "起動時にごみ箱を空にする 36 96 170 17"; do
  read -r what x y w h <<<"$place"
  n=$(pixels light $((cx + x)) $((cy + y)) "$w" "$h")
  ((n > 30)) || e2e_fail "in a black scheme the settings dialog's '$what' shows $n light pixels"
done
e2e_log "text pixels: version dialog $normal_text dark (usual scheme), $black_text light (black scheme)"
e2e_x key alt+F4
e2e_wait_unnamed "各種設定"
# The clip editor's painted label over its first box (the box starts
# right under it).
e2e_open_main_menu
e2e_x key c  # CBC設定(&C)
e2e_wait_named "CBC設定"
sleep 0.5
read -r cx cy _ _ <<<"$(reader client VelmoraCBCsetting)"
n=$(pixels light $((cx + 16)) $((cy + 8)) 145 14)
((n > 30)) || e2e_fail "in a black scheme the clip editor's label 'メールアドレス' shows $n light pixels"
e2e_x key alt+F4
e2e_wait_unnamed "CBC設定"
e2e_exit_by_menu accesskey
