#!/usr/bin/env bash
# The Wine prefix of a build tree, asked for by several runs at once (tests
# side by side on a fresh clone): one makes it, the others wait and find it
# made, and every one can run Wine in it. A prefix whose making failed half
# way is not marked ready, so the next run makes it anew.
set -euo pipefail
root=$(dirname "$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")")
work=$(mktemp -d)
export VELMORA_WINE_DIR="$work/wine"
cleanup() {
  # Only this test's own wineserver, by its prefix.
  WINEPREFIX="$VELMORA_WINE_DIR/prefix" timeout 30 wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ready="$VELMORA_WINE_DIR/prefix/.velmora-ready"

# A step that fails after Wine made the prefix (a wine whose "reg" fails):
# no mark.
mkdir -p "$work/shim"
real_wine=$(command -v wine)
printf '#!/bin/sh\n[ "$1" = reg ] && exit 1\nexec %s "$@"\n' "$real_wine" >"$work/shim/wine"
chmod +x "$work/shim/wine"
if PATH="$work/shim:$PATH" timeout 600 bash -c '. "$1/scripts/wine-env.sh"; velmora_prefix' _ "$root" >"$work/half.log" 2>&1; then
  fail "a prefix whose registry could not be set was made: $(tail -n 3 "$work/half.log")"
fi
[ -d "$VELMORA_WINE_DIR/prefix/drive_c" ] || fail "the failing run made no prefix at all: $(tail -n 3 "$work/half.log")"
[ ! -e "$ready" ] || fail "a prefix half made is marked ready"

# Three at once.
pids=()
for i in 1 2 3; do
  timeout 600 bash -c '. "$1/scripts/wine-env.sh"; velmora_prefix && timeout 60 wine cmd /c echo ran'"$i" _ "$root" \
    >"$work/run$i.out" 2>"$work/run$i.err" &
  pids+=("$!")
done
for i in 1 2 3; do
  wait "${pids[$((i - 1))]}" || fail "run $i ended with $?: $(tail -n 3 "$work/run$i.err")"
  [ "$(tr -d '\r' <"$work/run$i.out")" = "ran$i" ] || fail "run $i: wine printed '$(head -c 200 "$work/run$i.out")'"
done
made=$(cat "$work"/run*.err | grep -c 'creating the prefix' || true)
[ "$made" = 1 ] || fail "the prefix was made $made times by three runs at once"
[ -f "$ready" ] || fail "the prefix is not marked ready"
[ -f "$VELMORA_WINE_DIR/prefix/drive_c/windows/Fonts/marlett.ttf" ] || fail "the prefix has no Marlett"
[ "$failures" = 0 ] && echo "prefix side by side: all cases passed"
