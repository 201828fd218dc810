#!/usr/bin/env bash
# Builds velmora.exe and starts the bar under Wine on the current X display.
# Without a display it runs on a virtual one, saves a screenshot of the bar
# in build/screenshots/ and says where.
set -euo pipefail
# The same tool output whatever the caller's locale (a bare machine sets
# none); C.UTF-8 always exists.
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
cd "$root"
scripts/build.sh win
# shellcheck source=wine-env.sh
. scripts/wine-env.sh
velmora_prefix
exe="$root/build/win/velmora.exe"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Velmora runs on $DISPLAY (program folder: build/win). End it from the logo's menu: Velmora の終了(&X)."
  exec wine "$exe"
fi
velmora_xvfb
trap 'wineserver -k 2>/dev/null || true; velmora_xvfb_stop' EXIT
wine "$exe" &
for _ in $(seq 100); do
  xdotool search --class velmora.exe >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 2
mkdir -p build/screenshots
shot="$root/build/screenshots/bar.png"
import -window root -crop 640x80+0+0 "$shot"
echo "No X display: the bar ran on the virtual display $DISPLAY; screenshot: $shot"
