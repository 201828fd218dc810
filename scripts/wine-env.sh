# shellcheck shell=bash
# Sourced by every script that runs Wine: a private prefix and home under the
# build tree, the Japanese locale, and a virtual display when asked for one.
# Nothing a Wine run does reaches outside build/wine.
_velmora_root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
VELMORA_WINE_DIR=${VELMORA_WINE_DIR:-$_velmora_root/build/wine}
export WINEPREFIX="$VELMORA_WINE_DIR/prefix"
export HOME="$VELMORA_WINE_DIR/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$VELMORA_WINE_DIR/run"
export WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export LOCPATH="$_velmora_root/build/locale"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 2>/dev/null
export TZ=${TZ:-Asia/Tokyo}
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# With no sound device every Wine audio API fails; a null ALSA sink plays
# silently and in real time.
export ALSA_CONFIG_PATH="$VELMORA_WINE_DIR/asound.conf"
[ -f "$ALSA_CONFIG_PATH" ] || printf 'pcm.!default { type null }\n' >"$ALSA_CONFIG_PATH"

# Creates the prefix once per build tree (about 12 s): window stacking by
# Wine itself, since Xvfb runs no window manager, and Japanese font faces.
velmora_prefix() {
  [ -f "$WINEPREFIX/.velmora-ready" ] && return 0
  echo "wine: creating the prefix in $WINEPREFIX" >&2
  rm -rf "$WINEPREFIX"
  timeout 300 wine wineboot -i >/dev/null 2>&1
  timeout 120 wineserver -w
  local key='HKCU\Software\Wine\Fonts\Replacements'
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  timeout 60 wine reg add "$key" /v 'ＭＳ ゴシック' /d 'IPAGothic' /f >/dev/null 2>&1
  timeout 60 wine reg add "$key" /v 'ＭＳ Ｐゴシック' /d 'IPAPGothic' /f >/dev/null 2>&1
  timeout 60 wine reg add "$key" /v 'MS UI Gothic' /d 'IPAPGothic' /f >/dev/null 2>&1
  timeout 60 wine reg add "$key" /v 'MS Gothic' /d 'IPAGothic' /f >/dev/null 2>&1
  timeout 120 wineserver -w
  touch "$WINEPREFIX/.velmora-ready"
}

# Starts Xvfb on a free display and exports DISPLAY; VELMORA_XVFB_PID is its pid.
velmora_xvfb() {
  local n=${VELMORA_XVFB_FIRST:-91}
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  VELMORA_XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  export DISPLAY=":$n"
}

velmora_xvfb_stop() {
  if [ -n "${VELMORA_XVFB_PID:-}" ]; then
    kill "$VELMORA_XVFB_PID" 2>/dev/null || true
    wait "$VELMORA_XVFB_PID" 2>/dev/null || true
  fi
}

# A warm wineserver for a run of many programs: ours if none runs for this
# prefix (its pid in VELMORA_OWN_WINESERVER), else the one already running.
# Ours ends by itself 2 s after its last program and takes Wine's service
# processes with it; a signal would orphan them.
velmora_wineserver_start() {
  VELMORA_OWN_WINESERVER=
  wineserver -f -p2 >/dev/null 2>&1 </dev/null &
  VELMORA_OWN_WINESERVER=$!
  sleep 0.2
  if ! kill -0 "$VELMORA_OWN_WINESERVER" 2>/dev/null; then
    wait "$VELMORA_OWN_WINESERVER" 2>/dev/null || true
    VELMORA_OWN_WINESERVER=
  fi
  timeout 120 wine cmd /c exit >/dev/null 2>&1 || true
}

velmora_wineserver_end() {
  [ -n "${VELMORA_OWN_WINESERVER:-}" ] || return 0
  timeout 30 wineserver -w
  wait "$VELMORA_OWN_WINESERVER" 2>/dev/null
  VELMORA_OWN_WINESERVER=
}
