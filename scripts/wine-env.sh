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
# Wine's debug channels stay quiet unless the caller names some
# (WINEDEBUG=+loaddll scripts/test-one.sh ...): then they go to stderr.
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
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
# No run starts a sound server of its own (libpulse would, for a user other
# than root): a test that plays into PulseAudio starts one in its folder.
export PULSE_CLIENTCONFIG="$VELMORA_WINE_DIR/pulse-client.conf"
[ -f "$PULSE_CLIENTCONFIG" ] || printf 'autospawn = no\n' >"$PULSE_CLIENTCONFIG"

# The prefix's make-up; a prefix marked with another one is made anew.
VELMORA_PREFIX_VERSION=2
# Wine's own fonts (package fonts-wine). Debian's Wine 8 looks for them in
# "<data dir>\../fonts", a path it cannot open, so it never finds them there.
VELMORA_WINE_FONTS=${VELMORA_WINE_FONTS:-/usr/share/wine/fonts}

# Creates the prefix once per build tree (about 12 s): window stacking by
# Wine itself, since Xvfb runs no window manager, Japanese font faces, and
# Marlett, the symbol font of the caption buttons (without it the close box
# is drawn as the letter "r"). Runs that start together (tests side by side)
# take turns: one makes it, the others wait for it and find it made.
velmora_prefix() {
  _velmora_prefix_ready && return 0
  if [ ! -f "$VELMORA_WINE_FONTS/marlett.ttf" ]; then
    echo "wine: $VELMORA_WINE_FONTS/marlett.ttf is missing: install fonts-wine (scripts/setup.sh)" >&2
    return 1
  fi
  mkdir -p "$(dirname "$WINEPREFIX")"
  local lock rc=0
  exec {lock}>"$WINEPREFIX.lock"
  if ! flock -w 900 "$lock"; then
    echo "wine: another run has been making $WINEPREFIX for 15 minutes" >&2
    exec {lock}>&-
    return 1
  fi
  # Closed for Wine's processes: a wineserver or a service that outlived the
  # making would hold the lock. Bash keeps its own copy meanwhile.
  _velmora_prefix_ready || _velmora_make_prefix {lock}>&- || rc=$?
  exec {lock}>&-
  return "$rc"
}

_velmora_prefix_ready() { [ "$(cat "$WINEPREFIX/.velmora-ready" 2>/dev/null)" = "$VELMORA_PREFIX_VERSION" ]; }

# Every step checked: a prefix is marked ready only when all of it was made.
_velmora_make_prefix() {
  echo "wine: creating the prefix in $WINEPREFIX" >&2
  timeout 60 wineserver -k 2>/dev/null || true  # one may serve the old prefix
  rm -rf "$WINEPREFIX"
  local key='HKCU\Software\Wine\Fonts\Replacements'
  if timeout 300 wine wineboot -i >/dev/null 2>&1 &&
    timeout 120 wineserver -w &&
    cp "$VELMORA_WINE_FONTS/marlett.ttf" "$WINEPREFIX/drive_c/windows/Fonts/" &&
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 &&
    timeout 60 wine reg add "$key" /v 'ＭＳ ゴシック' /d 'IPAGothic' /f >/dev/null 2>&1 &&
    timeout 60 wine reg add "$key" /v 'ＭＳ Ｐゴシック' /d 'IPAPGothic' /f >/dev/null 2>&1 &&
    timeout 60 wine reg add "$key" /v 'MS UI Gothic' /d 'IPAPGothic' /f >/dev/null 2>&1 &&
    timeout 60 wine reg add "$key" /v 'MS Gothic' /d 'IPAGothic' /f >/dev/null 2>&1 &&
    timeout 120 wineserver -w; then
    echo "$VELMORA_PREFIX_VERSION" >"$WINEPREFIX/.velmora-ready"
    return 0
  fi
  echo "wine: making the prefix in $WINEPREFIX failed" >&2
  return 1
}

# Starts Xvfb on a display the server picks itself and exports DISPLAY;
# VELMORA_XVFB_PID is its pid. Looking for free socket files under /tmp is not
# enough: X also listens on an abstract socket, so two runs whose /tmp differ
# (containers, chroots) would share one server.
velmora_xvfb() {
  _velmora_x_start xvfb Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp
}

# The X.Org server with its dummy video driver in place of Xvfb, for runs
# that need two monitors: Wine sees neither Xvfb's screens nor its RandR
# monitors, but it does see the outputs of this one. Layout "two" (the
# default): the primary 1280x800 and a 1024x768 monitor to its left; X puts
# that one at 0,0 and the primary at 1024,0, Wine counts from the primary's
# corner, so the second stands at -1024,0 for its programs. Layout "one": the
# primary alone. Exports DISPLAY; velmora_xvfb_stop ends it. Wine keeps the
# monitors it saw in the prefix's registry: such runs take a prefix of their
# own (velmora_monitors_prefix). Runs as root without a terminal: no VT is
# taken (-novtswitch -sharevts), and its config, an empty config folder (so
# no config of the machine's is read) and its log stay in the build tree.
velmora_xorg() {
  local layout=${1:-two} dir="$VELMORA_WINE_DIR/xorg"
  mkdir -p "$dir/conf.d"
  cat >"$dir/xorg.conf" <<'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 131072
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "1280x800" 83.46 1280 1344 1480 1680 800 801 804 828
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1280x800"
    Virtual 4096 2048
  EndSubSection
EndSection
CONF
  _velmora_x_start xorg Xorg -displayfd 3 -config "$dir/xorg.conf" -configdir "$dir/conf.d" -noreset \
    -nolisten tcp -novtswitch -sharevts -logfile "$dir/xorg.$$.log" || return 1
  velmora_xorg_layout "$layout"
}

# Lays the X.Org server's outputs out again ("two" or "one"). Wine programs
# that already run never hear of it: start them (and their wineserver) after.
velmora_xorg_layout() {
  local ok=0
  case $1 in
    two)
      xrandr --addmode DUMMY1 1024x768 2>/dev/null || true
      timeout 20 xrandr --fb 2304x800 --output DUMMY0 --mode 1280x800 --pos 1024x0 --primary \
        --output DUMMY1 --mode 1024x768 --pos 0x0 && ok=1
      ;;
    one)
      timeout 20 xrandr --output DUMMY1 --off --output DUMMY0 --mode 1280x800 --pos 0x0 --primary --fb 1280x800 &&
        ok=1
      ;;
    *) echo "xorg: no layout named $1" >&2 ;;
  esac
  [ "$ok" = 1 ] || { echo "xorg: xrandr could not lay out \"$1\"" >&2; return 1; }
  # Asked once more, the server settles its list of monitors: Wine reads
  # the list as it stands, and without this saw only the primary.
  local want=2 seen
  [ "$1" = two ] || want=1
  seen=$(timeout 20 xrandr --listmonitors | head -n 1)
  [ "$seen" = "Monitors: $want" ] || { echo "xorg: \"$1\" laid out, but xrandr says $seen" >&2; return 1; }
}

# The prefix of the two-monitor runs, beside the usual one and made once
# the same way; HOME stays the build tree's.
velmora_monitors_prefix() {
  export WINEPREFIX="$VELMORA_WINE_DIR/prefix-monitors"
  velmora_prefix
}

# Starts an X server ($2...) that writes its display number to fd 3, waits
# until it answers and exports DISPLAY; VELMORA_XVFB_PID is its pid. $1 names
# it in messages.
_velmora_x_start() {
  local what=$1 fifo n=""
  shift
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/velmora-$what.XXXXXX")
  mkfifo "$fifo"
  "$@" 3>"$fifo" >/dev/null 2>&1 &
  VELMORA_XVFB_PID=$!
  # The server writes its number once it listens; give up after 20 s.
  read -r -t 20 n <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$n" ] || ! kill -0 "$VELMORA_XVFB_PID" 2>/dev/null; then
    echo "$what: the virtual display did not start" >&2
    velmora_xvfb_stop
    return 1
  fi
  export DISPLAY=":$n"
  if ! velmora_xvfb_is_ours "$n"; then
    echo "$what: display :$n is not served by the server this run started (pid $VELMORA_XVFB_PID)" >&2
    velmora_xvfb_stop
    return 1
  fi
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "$what: display :$n does not answer" >&2
  velmora_xvfb_stop
  return 1
}

# True when clients of display N reach the server VELMORA_XVFB_PID: they try
# the abstract socket first, then the file, so the first of those that
# listens must be one of its open files. (-displayfd servers write no lock
# file to read; /proc is the only witness, in a chroot or container too.)
velmora_xvfb_is_ours() {
  local listening inode fd
  if [ ! -r /proc/net/unix ] || [ ! -d "/proc/${VELMORA_XVFB_PID:-none}/fd" ]; then
    echo "xvfb: cannot tell whose server display :$1 is without /proc" >&2
    return 1
  fi
  # Listening sockets: flag __SO_ACCEPTCON, state unconnected.
  listening=$(awk -v a="@/tmp/.X11-unix/X$1" -v f="/tmp/.X11-unix/X$1" \
    '$4 == "00010000" && $6 == "01" && $8 == a {print $7; found = 1; exit}
     $4 == "00010000" && $6 == "01" && $8 == f {file = file " " $7}
     END {if (!found) print file}' /proc/net/unix)
  for inode in $listening; do
    for fd in /proc/"$VELMORA_XVFB_PID"/fd/*; do
      [ "$(readlink "$fd" 2>/dev/null)" = "socket:[$inode]" ] && return 0
    done
  done
  return 1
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
