#!/usr/bin/env bash
# Each run gets a virtual display of its own, also beside a run whose /tmp
# differs (a container, a chroot). Seen from here such a run's server has
# only its abstract socket: its socket file and lock live in the other /tmp.
# Such a server is made here with -nolisten unix -nolock, on the very number
# this run's display would have taken.
set -euo pipefail
root=$(dirname "$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")")
work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
VELMORA_WINE_DIR="$work/wine" . "$root/scripts/wine-env.sh" 2>/dev/null
listening() { # pid display: the pid holds display's abstract socket
  local inode fd
  inode=$(awk -v a="@/tmp/.X11-unix/X$2" '$4 == "00010000" && $8 == a {print $7}' /proc/net/unix)
  [ -n "$inode" ] || return 1
  for fd in /proc/"$1"/fd/*; do
    [ "$(readlink "$fd" 2>/dev/null)" = "socket:[$inode]" ] && return 0
  done
  return 1
}
mark() { DISPLAY=$1 xprop -root VELMORA_RUN 2>/dev/null || true; }

velmora_xvfb
n=${DISPLAY#:}
velmora_xvfb_stop
Xvfb ":$n" -nolisten tcp -nolisten unix -nolock >/dev/null 2>&1 &
other=$!
pids+=("$other")
for _ in $(seq 100); do listening "$other" "$n" && break; sleep 0.1; done
listening "$other" "$n" || { echo "the other run's server did not start on :$n" >&2; exit 1; }
# A server resets when its last client leaves, marks and all: stay.
DISPLAY=":$n" xprop -root -spy VELMORA_RUN >/dev/null 2>&1 &
pids+=($!)

if velmora_xvfb; then
  pids+=("$VELMORA_XVFB_PID")
  DISPLAY=$DISPLAY xprop -root -spy VELMORA_RUN >/dev/null 2>&1 &
  pids+=($!)
  # Until the spy above has connected, the server resets as soon as the
  # setter leaves; on a loaded machine that takes a while: set it again.
  for _ in $(seq 50); do
    xprop -root -f VELMORA_RUN 8s -set VELMORA_RUN ours
    [ "$(mark "$DISPLAY")" = 'VELMORA_RUN(STRING) = "ours"' ] && break
    sleep 0.1
  done
  [ "$DISPLAY" != ":$n" ] || fail "took display :$n of the other run"
  [ "$(mark "$DISPLAY")" = 'VELMORA_RUN(STRING) = "ours"' ] || fail "our display lost its mark"
  [ "$(mark ":$n")" != 'VELMORA_RUN(STRING) = "ours"' ] || fail "our mark landed on the other run's server"
else
  fail "no display of our own beside the other run"
fi

# The ownership check alone: the one we call ours listens on the file socket
# of the other's number (its lock keeps it off a live server of this /tmp),
# clients reach the other's abstract socket first.
Xvfb ":$n" -nolisten tcp -nolisten local >/dev/null 2>&1 &
file_only=$!
pids+=("$file_only")
for _ in $(seq 100); do
  grep -q " /tmp/.X11-unix/X$n\$" /proc/net/unix && break
  sleep 0.1
done
sleep 30 &
stranger=$!
pids+=("$stranger")
# pid | display | ours?
for c in "$other|$n|yes" "$file_only|$n|no" "$stranger|$n|no" "$other|$((n + 1000))|no"; do
  IFS='|' read -r pid disp want <<<"$c"
  got=no
  VELMORA_XVFB_PID=$pid velmora_xvfb_is_ours "$disp" 2>/dev/null && got=yes
  [ "$got" = "$want" ] || fail "server $pid as the owner of :$disp: said $got"
done
# Without the abstract server, the file-only one is what clients reach.
kill "$other"
wait "$other" 2>/dev/null || true
got=no
VELMORA_XVFB_PID=$file_only velmora_xvfb_is_ours "$n" && got=yes
[ "$got" = yes ] || fail "a server on the file socket alone is not taken as the owner"

[ "$failures" -eq 0 ] || exit 1
echo "ok: each run its own display"
