#!/usr/bin/env bash
# Wine's debug output is one setting away: scripts/wine-env.sh keeps a
# WINEDEBUG the caller set (quiet, -all, when none is), and the tests'
# runner (scripts/wine-run.sh) hands the debug lines to stderr, so the
# stdout ctest reads its test list from stays the program's own.
set -euo pipefail
root=$(dirname "$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# case | WINEDEBUG before ("unset": none) | after
cases=(
  'none|unset|-all'
  'empty|""|-all'
  'channel|+loaddll|+loaddll'
  'quiet_asked|-all|-all'
  'several|warn+all,+seh|warn+all,+seh'
)
for row in "${cases[@]}"; do
  IFS='|' read -r name before want <<<"$row"
  got=$(
    unset WINEDEBUG
    case $before in
      unset) ;;
      '""') export WINEDEBUG= ;;
      *) export WINEDEBUG=$before ;;
    esac
    VELMORA_WINE_DIR="$work/wine" . "$root/scripts/wine-env.sh"
    printf '%s' "$WINEDEBUG"
  )
  [ "$got" = "$want" ] || fail "$name: WINEDEBUG is '$got' after wine-env.sh, expected '$want'"
done

# A real run with a channel on, in the build's prefix: the debug lines on
# stderr, the program's own output alone on stdout.
(
  # shellcheck source=../../scripts/wine-env.sh
  . "$root/scripts/wine-env.sh"
  velmora_prefix
)
WINEDEBUG=+loaddll VELMORA_WINE_TIMEOUT=60 "$root/scripts/wine-run.sh" cmd /c echo listed \
  >"$work/out" 2>"$work/err" || fail "wine-run.sh cmd /c echo ended with $?: $(tail -n 5 "$work/err")"
[ "$(tr -d '\r' <"$work/out")" = listed ] || fail "stdout holds more than the program's line: $(head -c 300 "$work/out")"
grep -q 'trace:loaddll' "$work/err" || fail "no loaddll trace on stderr with WINEDEBUG=+loaddll: $(head -c 300 "$work/err")"
[ "$failures" = 0 ] && echo "wine debug: all cases passed"
