#!/usr/bin/env bash
# project(VERSION) is major.minor.0.revision and is shown as
# major.minor.revision: a third number other than 0, which nothing would
# show, or a version without its fourth stops the configure with the reason.
set -euo pipefail
root=$(dirname "$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# case | project(VERSION) | shown, or the stop's reason
cases=(
  'release|1.0.0.7|1.0.7'
  'next_release|1.0.0.8|1.0.8'
  'wide_numbers|2.10.0.123|2.10.123'
  'third_raised|1.0.1.7|the third number is shown nowhere'
  'three_numbers|1.0.7|give four numbers'
  'not_numbers|1.0.0.x|give four numbers'
)
for row in "${cases[@]}"; do
  IFS='|' read -r name version want <<<"$row"
  if out=$(cmake -DVELMORA_VERSION="$version" -P "$root/cmake/version_numbers.cmake" 2>&1); then
    [ "$out" = "$want" ] || fail "$name: $version is shown as '$out', expected '$want'"
  else
    out=$(tr -s ' \n' ' ' <<<"$out")
    [[ $out == *"$want"* ]] || fail "$name: $version stopped with '$out', expected '$want'"
  fi
done

# The project itself makes the check, before anything else is configured.
mkdir -p "$work/tree/cmake"
cp "$root/cmake/version_numbers.cmake" "$work/tree/cmake/"
sed 's/^project(velmora VERSION [0-9.]*/project(velmora VERSION 1.0.1.7/' "$root/CMakeLists.txt" >"$work/tree/CMakeLists.txt"
grep -q 'VERSION 1.0.1.7' "$work/tree/CMakeLists.txt" || fail "CMakeLists.txt has no project(velmora VERSION ...) line"
if out=$(cmake -S "$work/tree" -B "$work/build" 2>&1); then
  fail "project(VERSION 1.0.1.7) configured"
else
  out=$(tr -s ' \n' ' ' <<<"$out")
  [[ $out == *"the third number is shown nowhere"* ]] || fail "project(VERSION 1.0.1.7) stopped for another reason: ${out:0:300}"
fi
[ "$failures" = 0 ] && echo "version numbers: all cases passed"
