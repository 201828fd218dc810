#!/usr/bin/env bash
# Each run gets a virtual display of its own, also when runs do not share
# /tmp (containers, chroots), and the ownership check says no when the
# display's clients would reach another server. Every server here runs
# behind a private /tmp, so no socket file of the machine's is touched.
set -euo pipefail
self=$(readlink -f "${BASH_SOURCE[0]}")
root=$(dirname "$(dirname "$(dirname "$self")")")
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
env_of() { VELMORA_WINE_DIR="$work/wine-$1" . "$root/scripts/wine-env.sh" 2>/dev/null; }
private_tmp() {
  local cmd=(unshare --mount)
  [ "$(id -u)" = 0 ] || cmd+=(--map-root-user)
  "${cmd[@]}" bash -c 'mount -t tmpfs tmpfs /tmp && exec "$@"' - "$@"
}

# One run: starts its display, marks its root window, waits until the other
# run has marked its own, then reads the mark back.
run() { # name
  env_of "$1"
  velmora_xvfb
  # A server resets when its last client leaves, marks and all: stay.
  xprop -root -spy VELMORA_RUN >/dev/null 2>&1 &
  local spy=$!
  sleep 0.2
  xprop -root -f VELMORA_RUN 8s -set VELMORA_RUN "$1"
  touch "$work/$1.marked"
  for _ in $(seq 100); do
    [ -f "$work/a.marked" ] && [ -f "$work/b.marked" ] && break
    sleep 0.1
  done
  echo "$DISPLAY $(xprop -root VELMORA_RUN)"
  kill "$spy"
  velmora_xvfb_stop
}

# The ownership check alone. The other server listens on the abstract socket
# only, the one we call ours on the file only, same number: clients reach the
# other one.
ownership() {
  local other file_only stranger n c pid disp want got
  env_of check
  exec 4> >(cat >"$work/other.n")
  Xvfb -displayfd 4 -nolisten tcp -nolisten unix -nolock >/dev/null 2>&1 &
  other=$!
  exec 4>&-
  for _ in $(seq 100); do [ -s "$work/other.n" ] && break; sleep 0.1; done
  n=$(cat "$work/other.n")
  Xvfb ":$n" -nolisten tcp -nolisten local -nolock >/dev/null 2>&1 &
  file_only=$!
  for _ in $(seq 100); do
    grep -q " /tmp/.X11-unix/X$n\$" /proc/net/unix && break
    sleep 0.1
  done
  sleep 30 &
  stranger=$!
  # pid | display | ours?
  for c in "$other|$n|yes" "$file_only|$n|no" "$stranger|$n|no" "$other|$((n + 1000))|no"; do
    IFS='|' read -r pid disp want <<<"$c"
    got=no
    VELMORA_XVFB_PID=$pid velmora_xvfb_is_ours "$disp" 2>/dev/null && got=yes
    [ "$got" = "$want" ] || fail "server $pid as the owner of :$disp: said $got"
  done
  # Without the abstract server, the file-only one is what clients reach.
  kill "$other" "$stranger"
  wait "$other" "$stranger" 2>/dev/null || true
  got=no
  VELMORA_XVFB_PID=$file_only velmora_xvfb_is_ours "$n" && got=yes
  [ "$got" = yes ] || fail "a server on the file socket alone is not taken as the owner"
  kill "$file_only"
  wait "$file_only" 2>/dev/null || true
  [ "$failures" -eq 0 ]
}

if [ "${1:-}" = run ] || [ "${1:-}" = ownership ]; then
  work=$2
  "$1" "${@:3}"
  exit
fi

# Outside /tmp: every part hides /tmp behind a tmpfs of its own.
mkdir -p "$root/build"
work=$(mktemp -d "$root/build/xvfb-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
private_tmp bash "$self" run "$work" a >"$work/a.out" 2>&1 &
pa=$!
private_tmp bash "$self" run "$work" b >"$work/b.out" 2>&1 &
pb=$!
wait "$pa" || fail "run a failed: $(cat "$work/a.out")"
wait "$pb" || fail "run b failed: $(cat "$work/b.out")"
read -r da ma <"$work/a.out" || true
read -r db mb <"$work/b.out" || true
[ "$ma" = 'VELMORA_RUN(STRING) = "a"' ] || fail "run a read its display's mark as: $ma"
[ "$mb" = 'VELMORA_RUN(STRING) = "b"' ] || fail "run b read its display's mark as: $mb"
if [ -z "$da" ] || [ "$da" = "$db" ]; then fail "both runs used display $da"; fi

private_tmp bash "$self" ownership "$work" || fail "the ownership check"

[ "$failures" -eq 0 ] || exit 1
echo "ok: each run its own display"
