#!/usr/bin/env bash
# Ending the program as a user does: right-click on the logo, pick
# "Velmora の終了(&X)" from the keyboard. The process must end and Load.stg
# must hold exactly Top, Left, Width in twips, CR LF after each line.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

# case | Load.stg at start ("-" = none) | how the entry is picked | expected bar | Load.stg after exit
cases=(
  # The file is created where there was none, with the start-up defaults.
  "from_defaults|-|arrows|0 0 435 26|0\r\n0\r\n6525\r\n"
  # A negative Top and a mode other than Full come back as they were read;
  # the file is written whole, so the line after the three is gone.
  "negative_top_normal|-120\r\n150\r\n3615\r\nleft over\r\n|accesskey|10 -8 241 26|-120\r\n150\r\n3615\r\n"
  # A place edited by hand far off the 1280 x 800 screen: the bar comes up
  # in its bottom right corner, full width, and that place is saved.
  "off_every_monitor|99999999\r\n99999999\r\n6525\r\n|arrows|845 774 435 26|11610\r\n12675\r\n6525\r\n"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name bytes how bar saved <<<"$row"
  if [ "$bytes" = - ]; then e2e_folder "$name"; else e2e_folder "$name" "$bytes"; fi
  e2e_start
  e2e_wait_bar
  e2e_expect_geometry "$name" "$bar" || true
  e2e_exit_by_menu "$how"
  e2e_expect_bytes "$E2E_DIR/Load.stg" "$saved" "$name" || true
  # Nothing else is left behind, no temporary file of the save either.
  for f in "$E2E_DIR"/* "$E2E_DIR"/.[!.]*; do
    [ -e "$f" ] || continue
    case ${f##*/} in velmora.exe | Load.stg) ;; *) e2e_fail "$name: the program folder also holds ${f##*/}" ;; esac
  done
  e2e_log "$name: checked"
done
