#!/usr/bin/env bash
# What scripts/build.sh asks of CMake for each Windows tree: the compiler's
# toolchain, the TagLib built by that compiler, warnings as errors only when
# CI asks (.ci/run), and the link map only when asked. Runs build.sh in a
# scratch copy with set-up, TagLib and cmake replaced by recorders.
set -euo pipefail
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
root="$here/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir -p "$work/tree/scripts" "$work/tree/.ci" "$work/bin"
cp "$root/scripts/build.sh" "$work/tree/scripts/"
cp "$root/.ci/run" "$work/tree/.ci/"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/scripts/setup.sh"
printf '#!/bin/sh\necho "/cache/taglib-$1"\n' >"$work/tree/scripts/build-taglib.sh"
# .ci/run's test command: what the build would see of CI's switch.
printf '#!/bin/sh\necho "VELMORA_WERROR=${VELMORA_WERROR:-}" >"%s/ci.env"\n' "$work" >"$work/tree/scripts/test.sh"
printf '#!/bin/sh\necho "$*" >>"%s/cmake.log"\n' "$work" >"$work/bin/cmake"
chmod +x "$work/tree/scripts/"*.sh "$work/bin/cmake" "$work/tree/.ci/run"

# Runs build.sh with ENV (a "name=value" list, may be empty) for TREE;
# prints the configure line of the Windows tree.
configure_line() { # tree env...
  local tree=$1
  shift
  : >"$work/cmake.log"
  # The caller's own switches (CI sets one) must not decide the case.
  (cd "$work/tree" && env -u VELMORA_WERROR -u VELMORA_LINK_MAP PATH="$work/bin:$PATH" "$@" scripts/build.sh "$tree" >/dev/null)
  grep -- '-DCMAKE_TOOLCHAIN_FILE' "$work/cmake.log"
}

# tree|environment|words the configure line must hold
cases=(
  "win||-B build/win|cmake/clang-mingw.cmake|-DVELMORA_TAGLIB=/cache/taglib-clang|-DCMAKE_COMPILE_WARNING_AS_ERROR=OFF|-DVELMORA_LINK_MAP=OFF"
  "win-gcc||-B build/win-gcc|cmake/mingw-w64.cmake|-DVELMORA_TAGLIB=/cache/taglib-gcc|-DCMAKE_COMPILE_WARNING_AS_ERROR=OFF"
  "win|VELMORA_WERROR=1|-DCMAKE_COMPILE_WARNING_AS_ERROR=ON"
  "win-gcc|VELMORA_WERROR=1|-B build/win-gcc|-DCMAKE_COMPILE_WARNING_AS_ERROR=ON"
  "win|VELMORA_WERROR=0|-DCMAKE_COMPILE_WARNING_AS_ERROR=OFF"
  "win|VELMORA_LINK_MAP=1|-DVELMORA_LINK_MAP=ON|-DCMAKE_COMPILE_WARNING_AS_ERROR=OFF"
)
for c in "${cases[@]}"; do
  IFS='|' read -r tree envs rest <<<"$c"
  IFS='|' read -r -a words <<<"$rest"
  # shellcheck disable=SC2086  # an empty environment is no word at all
  line=$(configure_line "$tree" $envs) || { fail "$tree $envs: build.sh failed"; continue; }
  for w in "${words[@]}"; do
    [[ " $line " == *" $w "* || " $line " == *"$w "* ]] || fail "$tree $envs: '$w' missing from: $line"
  done
done

# CI's command turns the switch on for the build it runs.
(cd "$work/tree" && VELMORA_WERROR= .ci/run)
[ "$(cat "$work/ci.env")" = "VELMORA_WERROR=1" ] || fail ".ci/run runs the tests with $(cat "$work/ci.env")"
# An unknown tree is refused with its name.
if out=$(cd "$work/tree" && env PATH="$work/bin:$PATH" scripts/build.sh win32 2>&1); then
  fail "build.sh took the unknown tree win32"
else
  [[ $out == *win32* ]] || fail "build.sh refused win32 without naming it: $out"
fi

[[ $failures -eq 0 ]] || exit 1
echo "ok: each Windows tree gets its compiler, its TagLib, and warnings as errors only in CI"
