# shellcheck shell=bash
# Shared by the end-to-end scripts: the real velmora.exe under Wine, driven
# with real X input (xdotool). Each case runs in a fresh program folder under
# the build tree and ends everything it started, however it ends.
#
# Inside the test phase (scripts/test.sh) DISPLAY, WINEPREFIX and a warm
# wineserver are already there. Run by hand, a script takes the private Wine
# set-up from scripts/wine-env.sh and, without DISPLAY, a virtual display of
# its own.

set -euo pipefail

E2E_ROOT=$(dirname "$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")")
E2E_EXE=$(readlink -f "${1:-$E2E_ROOT/build/win/velmora.exe}")
E2E_WORK="$(dirname "$E2E_EXE")/e2e"
E2E_NAME=$(basename "$0" .sh)

# Logo: the client area's top-left 24 x 24 px, inside a 1 px border.
E2E_LOGO_DX=13
E2E_LOGO_DY=13
# Date label: client 32..129 x 7..18 px at 96 dpi.
E2E_DATE_DX=81
E2E_DATE_DY=13

E2E_PIDS=()
E2E_OWN_XVFB=0
E2E_BUTTON_HELD=
E2E_FAILURES=0

e2e_log() { printf '%s: %s\n' "$E2E_NAME" "$*" >&2; }
e2e_fail() {
  e2e_log "FAIL: $*"
  E2E_FAILURES=$((E2E_FAILURES + 1))
}
e2e_die() {
  e2e_log "FAIL: $*"
  exit 1
}

# xdotool with a time limit: a wedged X server must not hang the run.
e2e_x() { timeout 10 xdotool "$@"; }

e2e_now_ms() { echo $(($(date +%s%N) / 1000000)); }

e2e_cleanup() {
  local rc=$?
  set +e
  if [ -n "$E2E_BUTTON_HELD" ]; then e2e_x mouseup "$E2E_BUTTON_HELD" 2>/dev/null; fi
  if [ -n "${E2E_KEY_HELD:-}" ]; then e2e_x keyup "$E2E_KEY_HELD" 2>/dev/null; fi
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    kill -0 "$pid" 2>/dev/null || continue
    kill "$pid" 2>/dev/null
    e2e_wait_gone "$pid" 5000 || kill -9 "$pid" 2>/dev/null
  done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  e2e_shared_prefix
  declare -F velmora_wineserver_end >/dev/null && velmora_wineserver_end
  if [ "$E2E_OWN_XVFB" = 1 ]; then velmora_xvfb_stop; fi
  if [ "$rc" = 0 ] && [ "$E2E_FAILURES" -gt 0 ]; then rc=1; fi
  if [ "$rc" = 0 ]; then e2e_log "passed"; fi
  exit "$rc"
}

e2e_init() {
  [ -x "$E2E_EXE" ] || e2e_die "no program at $E2E_EXE"
  local tool
  for tool in xdotool xwininfo timeout cmp od; do
    command -v "$tool" >/dev/null || e2e_die "$tool is not installed"
  done
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  if [ -z "${WINEPREFIX:-}" ]; then
    # shellcheck source=SCRIPTDIR/../../scripts/wine-env.sh
    . "$E2E_ROOT/scripts/wine-env.sh"
    velmora_prefix
  fi
  if [ -z "${DISPLAY:-}" ]; then
    # shellcheck source=SCRIPTDIR/../../scripts/wine-env.sh
    declare -F velmora_xvfb >/dev/null || . "$E2E_ROOT/scripts/wine-env.sh"
    velmora_xvfb
    E2E_OWN_XVFB=1
    [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] || e2e_die "Xvfb did not start on $DISPLAY"
    # A warm wineserver between the cases: ours, unless one runs already.
    velmora_wineserver_start
  fi
  # One bar per session: a bar left over from elsewhere would make every
  # start here end at once.
  local others
  others=$(e2e_x search --onlyvisible --class velmora.exe 2>/dev/null || true)
  [ -z "$others" ] || e2e_die "a velmora.exe already shows a window on $DISPLAY: ${others//$'\n'/ }"
  # The pointer waits off the bar's usual places: no tool tip, no hover.
  e2e_x mousemove 1200 500
}

# Two monitors, for a script that calls this in place of e2e_init: an X.Org
# server of its own laid out as the primary 1280x800 at 0,0 and a second
# monitor 1024x768 at -1024,0 (in Win32 terms; on X the primary stands at
# 1024,0), the two-monitor prefix (made once in the build tree) and a warm
# wineserver of that prefix. One such script at a time on a build tree: they
# share the prefix, and the program allows one instance in it.
e2e_two_monitors() {
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  command -v Xorg >/dev/null || e2e_die "Xorg is not installed (scripts/setup.sh)"
  command -v xrandr >/dev/null || e2e_die "xrandr is not installed (scripts/setup.sh)"
  command -v flock >/dev/null || e2e_die "flock is not installed"
  # shellcheck source=SCRIPTDIR/../../scripts/wine-env.sh
  VELMORA_WINE_DIR="$E2E_ROOT/build/wine"
  . "$E2E_ROOT/scripts/wine-env.sh"
  exec 9>"$VELMORA_WINE_DIR/monitors.lock"
  flock -w 300 9 || e2e_die "another two-monitor run held $VELMORA_WINE_DIR/monitors.lock for 300 s"
  velmora_xorg two || e2e_die "the two-monitor X server did not start"
  E2E_OWN_XVFB=1
  velmora_monitors_prefix || e2e_die "no two-monitor prefix"
  velmora_wineserver_start
  e2e_init
  # Wine reads the monitors once its desktop process is up.
  local seen
  e2e_display_witness wait-monitors 2 >/dev/null ||
    { seen=$(e2e_display_witness monitors || true); e2e_die "Wine does not see two monitors: ${seen//$'\n'/; }"; }
}

# A program of ours that sees what Wine's programs see: the monitors, a
# window's place ("L T R B" in Win32 pixels), a display change.
E2E_DISPLAY_WITNESS="$(dirname "$E2E_EXE")/e2e-tools/display_witness.exe"
e2e_display_witness() {
  [ -f "$E2E_DISPLAY_WITNESS" ] || e2e_die "$E2E_DISPLAY_WITNESS is missing: build the Windows tree"
  (cd "$(dirname "$E2E_DISPLAY_WITNESS")" && timeout 30 wine "$E2E_DISPLAY_WITNESS" "$@" 2>/dev/null) | tr -d '\r'
}

# A Wine prefix of the script's own, for a case that changes the prefix's
# settings (the screen's DPI): a copy of the shared prefix in the script's
# work folder with a wineserver of its own. The shared prefix serves the
# tests that run beside this one (and after it, were it killed mid-way), so
# they never see the change. e2e_shared_prefix goes back (the cleanup does
# too) and removes the copy. E2E_SHARED_PREFIX is the shared one meanwhile.
E2E_SHARED_PREFIX=
e2e_own_prefix() {
  [ -z "$E2E_SHARED_PREFIX" ] || e2e_die "already on a prefix of its own"
  local copy="$E2E_WORK/$E2E_NAME/$1.prefix"
  rm -rf "$copy"
  mkdir -p "$(dirname "$copy")"
  # The registry files on disk are whole: the server writes each one anew
  # and renames it over the old.
  cp -a "$WINEPREFIX" "$copy" || e2e_die "could not copy the prefix $WINEPREFIX"
  E2E_SHARED_PREFIX=$WINEPREFIX
  export WINEPREFIX=$copy
  wineserver -p >/dev/null 2>&1 </dev/null || true
  timeout 120 wine cmd /c exit >/dev/null 2>&1 || true
}
e2e_shared_prefix() {
  [ -n "$E2E_SHARED_PREFIX" ] || return 0
  timeout 30 wineserver -k 2>/dev/null || true
  timeout 30 wineserver -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  export WINEPREFIX=$E2E_SHARED_PREFIX
  E2E_SHARED_PREFIX=
}

# A fresh program folder for one case: a copy of the exe and, if given,
# Load.stg with exactly these bytes (printf format, so "\r\n" is CR LF).
# Sets E2E_DIR.
e2e_folder() {
  local name=$1
  E2E_DIR="$E2E_WORK/$E2E_NAME/$name"
  rm -rf "$E2E_DIR"
  mkdir -p "$E2E_DIR"
  cp "$E2E_EXE" "$E2E_DIR/velmora.exe"
  if [ $# -ge 2 ]; then
    # shellcheck disable=SC2059
    printf -- "$2" >"$E2E_DIR/Load.stg"
  fi
}

# Starts velmora.exe from the program folder in the background; sets E2E_PID
# (the Linux process of the exe: wine execs into it).
e2e_start() {
  e2e_x mousemove 1200 500  # off the bar: no tool tip at start-up
  (cd "$E2E_DIR" && exec wine ./velmora.exe) >>"$E2E_WORK/$E2E_NAME/wine.log" 2>&1 &
  E2E_PID=$!
  E2E_PIDS+=("$E2E_PID")
}

# Visible X windows of a process, one id a line.
e2e_visible_of() { e2e_x search --onlyvisible --pid "$1" 2>/dev/null || true; }

# Waits (bounded) for the process's first visible window; sets E2E_BAR.
e2e_wait_bar() {
  local pid=$E2E_PID limit_ms=30000
  local deadline=$(($(e2e_now_ms) + limit_ms)) ids
  while :; do
    ids=$(e2e_visible_of "$pid")
    if [ -n "$ids" ]; then
      [ "$(wc -l <<<"$ids")" = 1 ] || e2e_die "more than one window at start-up: $ids"
      E2E_BAR=$ids
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || e2e_die "velmora.exe ended before showing a window"
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no window within ${limit_ms} ms"
    sleep 0.01
  done
}

# Outer geometry of an X window as "X Y W H". Wine draws the frame itself,
# so the X window is the whole Windows window.
e2e_geometry() {
  # shellcheck disable=SC2034  # set by the eval
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(e2e_x getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

e2e_expect_geometry() {
  local what=$1 want=$2 got
  got=$(e2e_geometry "$E2E_BAR")
  if [ "$got" = "$want" ]; then return 0; fi
  e2e_fail "$what: bar at x y w h = $got, expected $want"
  return 1
}

# Waits (bounded) until the process has ended.
e2e_wait_gone() {
  local pid=$1 limit_ms=${2:-10000}
  local deadline=$(($(e2e_now_ms) + limit_ms))
  while kill -0 "$pid" 2>/dev/null; do
    # A zombie has ended too; only the parent's wait is missing.
    [ "$(ps -o stat= -p "$pid" 2>/dev/null | cut -c1)" = Z ] && return 0
    [ "$(e2e_now_ms)" -lt "$deadline" ] || return 1
    sleep 0.01
  done
}

# Reaps an ended process started by e2e_start; sets E2E_RC to its exit code.
e2e_reap() {
  local pid=$1 kept=() p
  E2E_RC=0
  wait "$pid" || E2E_RC=$?
  for p in "${E2E_PIDS[@]}"; do [ "$p" = "$pid" ] || kept+=("$p"); done
  E2E_PIDS=("${kept[@]}")
}

# Waits (bounded) for a visible window of the program other than the bar:
# Wine's pop-up menus are X windows of their own. Sets E2E_MENU.
e2e_wait_menu() {
  local limit_ms=10000
  local deadline=$(($(e2e_now_ms) + limit_ms)) id
  while :; do
    for id in $(e2e_visible_of "$E2E_PID"); do
      if [ "$id" != "$E2E_BAR" ]; then
        # shellcheck disable=SC2034  # for the caller
        E2E_MENU=$id
        # The menu's window shows a moment before its loop reads keys; on a
        # loaded machine keys sent at once can be lost.
        sleep 0.15
        return 0
      fi
    done
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no pop-up menu within ${limit_ms} ms"
    sleep 0.01
  done
}

# Right-click at DX DY from the bar's top-left; waits for the menu.
e2e_right_click_bar() {
  local x y
  read -r x y _ _ < <(e2e_geometry "$E2E_BAR")
  e2e_x mousemove $((x + $1)) $((y + $2)) click 3
  e2e_wait_menu
}

# A left click on the bar's music icon: client (144..161, 4..20), inside the
# one-pixel border. It opens the playlist window.
e2e_click_music_icon() {
  local x y
  read -r x y _ _ < <(e2e_geometry "$E2E_BAR")
  e2e_x mousemove $((x + 1 + 152)) $((y + 1 + 12)) click 1
}

# Right-click on the logo, as a user opens the main menu.
e2e_open_main_menu() { e2e_right_click_bar "$E2E_LOGO_DX" "$E2E_LOGO_DY"; }

# Right-click on the date label: the launcher menu.
e2e_open_launcher_menu() { e2e_right_click_bar "$E2E_DATE_DX" "$E2E_DATE_DY"; }

e2e_notepad_windows() { e2e_x search --onlyvisible --class notepad 2>/dev/null | sort || true; }
# Starts Notepad from the launcher menu: Down four times is
# "Windowsアプリケーション", Right opens it, N is "メモ帳(&N)". Sets
# E2E_NOTEPAD to the new Notepad window, or empty when none came within 15 s.
e2e_notepad_from_launcher() {
  local before deadline
  before=$(e2e_notepad_windows)
  e2e_open_launcher_menu
  e2e_x key Down Down Down Down Right
  sleep 0.3
  e2e_x key n
  deadline=$(($(e2e_now_ms) + 15000))
  E2E_NOTEPAD=
  while [ -z "$E2E_NOTEPAD" ] && [ "$(e2e_now_ms)" -lt "$deadline" ]; do
    E2E_NOTEPAD=$(comm -13 <(echo "$before") <(e2e_notepad_windows) | head -n 1)
    [ -n "$E2E_NOTEPAD" ] || sleep 0.05
  done
}

# Opens the main menu and picks the exit entry by its access key; waits
# (bounded) for the program to end and checks it ended cleanly.
e2e_exit_by_menu() {
  local how=${1:-accesskey}
  e2e_open_main_menu
  case $how in
    accesskey) e2e_x key x ;;
    # With nothing selected, Up selects the last entry of the menu.
    arrows) e2e_x key Up Return ;;
    *) e2e_die "unknown way to pick an entry: $how" ;;
  esac
  e2e_wait_gone "$E2E_PID" 10000 || e2e_die "velmora.exe still runs 10 s after the exit entry ($how)"
  e2e_reap "$E2E_PID"
  [ "$E2E_RC" = 0 ] || e2e_fail "velmora.exe ended with exit code $E2E_RC after the exit entry"
}

# The second program (a drag source, a reader of the playlist window).
E2E_PROBE="$(dirname "$E2E_EXE")/e2e-tools/e2e_probe.exe"
e2e_need_probe() { [ -f "$E2E_PROBE" ] || e2e_die "$E2E_PROBE is missing: build the Windows tree"; }

# The other programs of our own (tests/e2e/tools/) beside the build's exe.
E2E_TOOLS="$(dirname "$E2E_EXE")/e2e-tools"
# Stops the test unless each named tool is built.
e2e_need_tools() {
  local tool
  for tool in "$@"; do
    [ -f "$E2E_TOOLS/$tool.exe" ] || e2e_die "$E2E_TOOLS/$tool.exe is missing: build the Windows tree"
  done
}
# Runs tool NAME with the other arguments (bounded); its output without CRs.
e2e_tool() { (cd "$E2E_TOOLS" && timeout 30 wine "./$1.exe" "${@:2}" 2>/dev/null) | tr -d '\r' || true; }

# The reader that follows the focus (tools/focus_reader.cpp) hooks every
# focus and selection event into FILE in the background for MS
# milliseconds; returns once the hook is in. `e2e_heard FILE` waits for it
# to end and prints what it heard.
e2e_listen() {
  local ms=$1 file=$2 deadline=$(($(e2e_now_ms) + 10000))
  rm -f "$file"
  # Straight to the file: through a pipe, "ready" would wait in a buffer.
  (cd "$E2E_TOOLS" && exec timeout $((ms / 1000 + 30)) wine ./focus_reader.exe listen "$ms" 2>/dev/null) >"$file" &
  E2E_LISTENER=$!
  E2E_PIDS+=("$E2E_LISTENER")
  until grep -q $'^ready\r*$' "$file" 2>/dev/null; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the reader's event hook never went in"
    sleep 0.1
  done
}
e2e_heard() { wait "$E2E_LISTENER" || true; tr -d '\r' <"$1" | grep -v '^ready$' || true; }

# The playlist as the probe reads it: count selected left top right bottom, or "none".
e2e_list_state() { (cd "$(dirname "$E2E_PROBE")" && timeout 20 wine "$E2E_PROBE" list 2>/dev/null) | tr -d '\r' || true; }

# Waits for an awk condition on $1 (count) and $2 (selected), at most LIMIT
# ms; prints the last state seen.
e2e_wait_list() {
  local cond=$1 limit_ms=$2 state deadline
  deadline=$(($(e2e_now_ms) + limit_ms))
  while :; do
    state=$(e2e_list_state)
    if [ "$state" != none ] && [ -n "$state" ] && awk "{ exit !($cond) }" <<<"$state"; then
      echo "$state"
      return 0
    fi
    [ "$(e2e_now_ms)" -lt "$deadline" ] || { echo "$state"; return 1; }
    sleep 0.1
  done
}

# Opens the playlist with a click on the bar's music icon and prints its empty state.
e2e_open_playlist() {
  e2e_click_music_icon
  e2e_wait_list '$1 == 0' 10000
}

# Checks a file holds exactly these bytes (printf format).
e2e_expect_bytes() {
  local file=$1 format=$2 what=${3:-$1}
  if [ ! -f "$file" ]; then
    e2e_fail "$what: $file does not exist"
    return 1
  fi
  # shellcheck disable=SC2059
  if cmp -s "$file" <(printf -- "$format"); then return 0; fi
  # shellcheck disable=SC2059
  e2e_fail "$what: $(basename "$file") holds $(od -An -c "$file" | tr -s ' \n' ' '), expected $(printf -- "$format" | od -An -c | tr -s ' \n' ' ')"
  return 1
}

# Drags the logo with the real mouse so that the bar's top-left corner lands
# at (X, Y). The first pointer move with the button held starts the system
# move loop, and the loop takes that move's position as its origin; Wine
# merges motion events still queued, so a quick press, move, release reaches
# the program as one move to the end point: the loop starts there and the
# bar stays. Hence small nudges until the bar follows, then the rest of the
# way measured against where the bar really is, until it rests on the target.
e2e_drag_bar_to() {
  local tx=$1 ty=$2 x y x0 y0 px py
  read -r x0 y0 _ _ < <(e2e_geometry "$E2E_BAR")
  px=$((x0 + E2E_LOGO_DX))
  py=$((y0 + E2E_LOGO_DY))
  e2e_x mousemove "$px" "$py" mousedown 1
  E2E_BUTTON_HELD=1
  local deadline=$(($(e2e_now_ms) + 10000))
  # Nudge by 2 px at a time until the bar starts to follow.
  while :; do
    px=$((px + 2))
    e2e_x mousemove "$px" "$py"
    for _ in $(seq 20); do
      read -r x y _ _ < <(e2e_geometry "$E2E_BAR")
      [ "$x $y" != "$x0 $y0" ] && break 2
      sleep 0.01
    done
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the bar did not follow the dragged pointer"
  done
  # The pointer and the bar now keep a fixed offset; close the rest of the
  # distance, measuring again after each step in case moves were still
  # pending, until the bar rests on the target.
  local settled=0
  while [ "$settled" = 0 ]; do
    if [ "$x $y" != "$tx $ty" ]; then
      px=$((px + tx - x))
      py=$((py + ty - y))
      e2e_x mousemove "$px" "$py"
      for _ in $(seq 50); do
        read -r x y _ _ < <(e2e_geometry "$E2E_BAR")
        [ "$x $y" = "$tx $ty" ] && break
        sleep 0.01
      done
    fi
    sleep 0.03
    read -r x y _ _ < <(e2e_geometry "$E2E_BAR")
    [ "$x $y" != "$tx $ty" ] || settled=1
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the dragged bar stays at $x,$y, not $tx,$ty"
  done
  e2e_x mouseup 1
  E2E_BUTTON_HELD=
}

# Waits (bounded) for a visible window of the program named $1; sets E2E_FOUND.
e2e_wait_named() {
  local name=$1 limit_ms=${2:-10000} deadline
  deadline=$(($(e2e_now_ms) + limit_ms))
  until E2E_FOUND=$(e2e_x search --all --onlyvisible --pid "$E2E_PID" --name "^$name\$" 2>/dev/null | head -n 1) &&
    [ -n "$E2E_FOUND" ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no window named $name within ${limit_ms} ms"
    sleep 0.02
  done
}
# Waits (bounded) until no visible window of the program is named $1.
e2e_wait_unnamed() {
  local name=$1 deadline
  deadline=$(($(e2e_now_ms) + 10000))
  while [ -n "$(e2e_x search --all --onlyvisible --pid "$E2E_PID" --name "^$name\$" 2>/dev/null)" ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the window named $name is still up after 10 s"
    sleep 0.02
  done
}
# Whether a visible window of the program is named $1.
e2e_shows_named() { [ -n "$(e2e_x search --all --onlyvisible --pid "$E2E_PID" --name "^$1\$" 2>/dev/null)" ]; }
# The pointer's place, "X Y".
e2e_pointer() {
  local X Y SCREEN WINDOW
  eval "$(e2e_x getmouselocation --shell)"
  echo "$X $Y"
}

# The X clipboard's text, as any program of the display gets it.
e2e_clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || echo "<nothing>"; }

# Text of the test's own on the X clipboard; xclip serves it until another
# program takes the clipboard.
e2e_put_marker() {
  command -v xclip >/dev/null || e2e_die "xclip is not installed"
  printf '%s' "$1" | xclip -i -selection clipboard -quiet >/dev/null 2>&1 &
  E2E_PIDS+=("$!")
  local deadline=$(($(e2e_now_ms) + 5000))
  until [ "$(e2e_clipboard)" = "$1" ]; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the marker did not reach the clipboard"
    sleep 0.05
  done
}

# The password boxes' witness, another program: tests/e2e/tools/lock_reader_witness.cpp.
E2E_BOX_WITNESS="$(dirname "$E2E_EXE")/e2e-tools/lock_reader_witness.exe"
e2e_box_witness() {
  [ -f "$E2E_BOX_WITNESS" ] || e2e_die "$E2E_BOX_WITNESS is missing: build the Windows tree"
  (cd "$(dirname "$E2E_BOX_WITNESS")" && timeout 30 wine "$E2E_BOX_WITNESS" "$@" 2>/dev/null) | tr -d "\r" || true
}

# What a neighbouring program and the copy keys try on a password box that
# holds SECRET and has the keyboard: WHICH is "lock" or "setting". Nothing
# may hand out the text, unmask the box, reach the clipboard (a marker put
# there first stays) or open the box's menu. Whether the box kept its text
# is for the caller to show (the right password still opens, or is saved).
e2e_attack_password_box() {
  local which=$1 secret=$2 target='' out how line marker keys got x y
  [ "$which" = setting ] && target=setting
  sleep 0.3  # what was typed is in the box
  out=$(e2e_box_witness read $target)
  grep -qF -- "$secret" <<<"$out" && e2e_fail "the $which box's password got out: $(tr '\n' ';' <<<"$out")"
  for how in WM_GETTEXT EM_GETLINE WM_GETTEXTLENGTH GetWindowText EM_GETHANDLE; do
    line=$(grep "^$how " <<<"$out" || true)
    [ "$line" = "$how 0 ''" ] || e2e_fail "the $which box answered $how from another program: '$line'"
  done
  for how in EM_GETPASSWORDCHAR EM_GETPASSWORDCHAR-posted; do
    line=$(grep "^$how " <<<"$out" || true)
    [ "$line" = "$how 42 ''" ] || e2e_fail "another program unmasked the $which box ($how): '$line'"
  done
  marker="the clipboard before the $which box"
  e2e_put_marker "$marker"
  for keys in ctrl+Insert shift+Delete ctrl+c ctrl+x; do
    e2e_x key ctrl+a "$keys"
    sleep 0.3
    got=$(e2e_clipboard)
    if [ "$got" != "$marker" ]; then
      e2e_fail "$keys in the $which box put '$got' on the clipboard"
      e2e_put_marker "$marker"
    fi
  done
  [ "$(e2e_box_witness copy $target)" = sent ] || e2e_fail "the witness found no $which box to copy from"
  sleep 0.3
  got=$(e2e_clipboard)
  [ "$got" = "$marker" ] || e2e_fail "WM_COPY / WM_CUT from another program put '$got' on the clipboard"
  read -r x y < <(e2e_box_witness where $target)
  e2e_x mousemove "$x" "$y" click 3
  sleep 0.5
  if [ "$(e2e_box_witness menu)" != none ]; then
    e2e_fail "a right-click in the $which box opened a menu"
    e2e_x key Escape
  fi
}

# A PulseAudio daemon of the case's own with one null sink, for Wine's
# Media Foundation: on the silent ALSA device Wine 8 plays it about four
# times too fast, on a null sink in real time. Its sockets and state stay in
# the case's folder; it ends with the case. Exports PULSE_SERVER, so the
# programs started after this play into it.
e2e_pulse() {
  command -v pulseaudio >/dev/null || e2e_die "pulseaudio is not installed (scripts/setup.sh)"
  local dir="$E2E_WORK/$E2E_NAME/pulse" deadline
  rm -rf "$dir"
  mkdir -p "$dir/run" "$dir/state"
  chmod 700 "$dir/run"
  PULSE_RUNTIME_PATH="$dir/run" PULSE_STATE_PATH="$dir/state" XDG_RUNTIME_DIR="$dir/run" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    --load="module-null-sink sink_name=silent" >"$dir/log" 2>&1 </dev/null &
  E2E_PIDS+=("$!")
  export PULSE_SERVER="unix:$dir/native"
  deadline=$(($(e2e_now_ms) + 10000))
  until timeout 5 pactl info >/dev/null 2>&1; do
    [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "no PulseAudio on $dir/native within 10 s: $(tail -n 3 "$dir/log")"
    sleep 0.1
  done
}
