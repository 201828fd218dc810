#!/usr/bin/env bash
# Where and how wide the bar opens for a given Load.stg, as seen on the X
# display: at the moment it first shows, and still after the first clock
# tick (nothing may correct it later). 15 twips per pixel at 96 DPI; the
# bar is always 26 px high.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

# case | Load.stg bytes ("-" = no file) | expected x y width height
cases=(
  "no_file|-|0 0 435 26"
  "top_only|300\r\n|0 20 435 26"
  "left_not_a_number|300\r\nabc\r\n2055\r\n|0 20 435 26"
  "compact|150\r\n300\r\n2055\r\n|20 10 137 26"
  "normal|0\r\n0\r\n3615\r\n|0 0 241 26"
  "icon|0\r\n0\r\n390\r\n|0 0 26 26"
  "width_not_a_mode|0\r\n0\r\n2000\r\n|0 0 435 26"
  "negative_top|-120\r\n|0 -8 435 26"
  # Left -6300: only the music area's last 15 px on the screen, the logo off it.
  "logo_off_the_left|300\r\n-6300\r\n6525\r\n|0 20 435 26"
  "extra_lines_ignored|15\r\n30\r\n390\r\nxyz\r\n|2 1 26 26"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name bytes want <<<"$row"
  if [ "$bytes" = - ]; then e2e_folder "$name"; else e2e_folder "$name" "$bytes"; fi
  e2e_start
  e2e_wait_bar
  e2e_expect_geometry "$name (first shown)" "$want" || true
  sleep 1.2  # past the first one-second tick
  e2e_expect_geometry "$name (after the first tick)" "$want" || true
  kill "$E2E_PID"
  e2e_wait_gone "$E2E_PID" 5000 || e2e_die "$name: velmora.exe did not end on SIGTERM"
  e2e_reap "$E2E_PID"
  e2e_log "$name: checked"
done
