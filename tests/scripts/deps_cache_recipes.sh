#!/usr/bin/env bash
# Two recipes of one library version live side by side in the cache: building
# one does not throw away the other, and each finds its own finished build.
# Runs on a scratch cache with apt and the real build replaced by stand-ins.
set -euo pipefail
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
lib="$here/../../scripts/lib-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Builds (or reuses) the library with RECIPE; prints the prefix it used.
build() { # recipe
    (
        VELMORA_DEPS_CACHE=$work/cache DEPS_NAME=test DEPS_SRC_PKG=test DEPS_MAIN_LIB=libtest.a
        DEPS_RECIPE=$1
        # shellcheck source=scripts/lib-deps.sh disable=SC2034
        . "$lib"
        # shellcheck disable=SC2317 # called by deps_build_newest
        deps_source_versions() { echo 1:1.0-1; }
        # shellcheck disable=SC2317
        deps_ensure_packages() { :; }
        # shellcheck disable=SC2317
        deps_fetch_source() {
            DEPS_SRCDIR=$1/test-1.0
            mkdir -p "$DEPS_SRCDIR"
        }
        # shellcheck disable=SC2317
        deps_build() {
            mkdir -p "$1/lib"
            printf '%s\n' "$DEPS_RECIPE" >"$1/lib/libtest.a"
        }
        deps_build_newest 2>/dev/null
        [[ -n $DEPS_PREFIX ]] && deps_stamp_ok "$DEPS_PREFIX" || exit 1
        printf '%s\n' "$DEPS_PREFIX"
    )
}

a=$(build "recipe a") || fail "recipe a: no finished build"
b=$(build "recipe b") || fail "recipe b: no finished build"
[[ $a != "$b" ]] || fail "both recipes built into $a"
again=$(build "recipe a") || fail "recipe a after b: no finished build"
[[ $again == "$a" ]] || fail "recipe a moved from $a to $again"
[[ $(cat "$a/lib/libtest.a" 2>/dev/null) == "recipe a" ]] ||
    fail "recipe a's library was replaced or removed"
[[ $(cat "$b/lib/libtest.a" 2>/dev/null) == "recipe b" ]] ||
    fail "recipe b's library was replaced or removed"

[[ $failures -eq 0 ]] || exit 1
echo "ok: each recipe keeps its own cache directory"
