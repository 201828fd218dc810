#!/usr/bin/env bash
# Cross-builds TagLib (static, x86_64-w64-mingw32, with zlib) from the Debian
# source package into $VELMORA_DEPS_CACHE (default ~/.cache/velmora-deps).
# A finished cache is reused without touching apt. Prints the install prefix
# (include/taglib/, lib/libtag.a) as its last stdout line; logs go to stderr
# and PREFIX/build.log. VELMORA_DEPS_REFRESH=1 re-checks apt for a newer
# version. Users compile with -DTAGLIB_STATIC and link -ltag -lz.
#
#   scripts/build-taglib.sh [gcc|clang]
#
# Built for size by the compiler of the exe that links it: with GCC -Os, with
# clang -Oz as LLVM bitcode, so that the exe's link optimises TagLib along
# with the program. Each compiler's library has a cache entry of its own.
set -euo pipefail
COMPILER=${1:-gcc}
case $COMPILER in
  gcc) TOOLCHAIN_NAME=mingw-w64.cmake SIZE_FLAGS="-Os -DNDEBUG" ;;
  clang) TOOLCHAIN_NAME=clang-mingw.cmake SIZE_FLAGS="-Oz -flto -DNDEBUG" ;;
  *) echo "build-taglib: unknown compiler '$COMPILER' (gcc or clang)" >&2; exit 2 ;;
esac

DEPS_NAME=taglib
DEPS_SRC_PKG=taglib
DEPS_MAIN_LIB=libtag.a
DEPS_PACKAGES=(cmake make patch g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 libz-mingw-w64-dev)
[ "$COMPILER" = gcc ] || DEPS_PACKAGES+=(clang lld llvm)

MINGW_ROOT=/usr/x86_64-w64-mingw32
TAGLIB_OPTIONS=(
    -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_CXX_FLAGS_MINSIZEREL=$SIZE_FLAGS" "-DCMAKE_C_FLAGS_MINSIZEREL=$SIZE_FLAGS"
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BINDINGS=OFF -DBUILD_TESTING=OFF -DBUILD_EXAMPLES=OFF
    -DWITH_ZLIB=ON "-DZLIB_LIBRARY=$MINGW_ROOT/lib/libz.a" "-DZLIB_INCLUDE_DIR=$MINGW_ROOT/include"
)
DEPS_RECIPE="taglib mingw64 static revert-0001 pc-static licences ${TAGLIB_OPTIONS[*]}"
# The clang library is made by the project's toolchain file: a change to it
# makes a new library.
[ "$COMPILER" = gcc ] ||
  DEPS_RECIPE+=" toolchain=$TOOLCHAIN_NAME:$(sha256sum <"$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../cmake/$TOOLCHAIN_NAME" | cut -c1-16)"

SCRIPT_DIR=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source=lib-deps.sh
. "$SCRIPT_DIR/lib-deps.sh"

# The project's toolchain when present, else an equivalent private one.
toolchain_file() { # prefix
    local project="$SCRIPT_DIR/../cmake/$TOOLCHAIN_NAME"
    if [[ -f $project || $COMPILER != gcc ]]; then
        readlink -f "$project"
        return
    fi
    cat >"$1/.work/mingw-w64.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $DEPS_HOST-gcc-posix)
set(CMAKE_CXX_COMPILER $DEPS_HOST-g++-posix)
set(CMAKE_RC_COMPILER $DEPS_HOST-windres)
set(CMAKE_FIND_ROOT_PATH $MINGW_ROOT)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN
    printf '%s\n' "$1/.work/mingw-w64.cmake"
}

deps_build() { # prefix srcdir
    local prefix="$1" src="$2" toolchain
    toolchain=$(toolchain_file "$prefix")
    log "toolchain: $toolchain"
    # Debian's 0001 swaps the bundled utf8-cpp for the system header, which
    # the cross compiler cannot see.
    local p="$src/debian/patches/0001-Use-system-libutf8cpp-library.patch"
    [[ -f $p ]] || die "Debian patch $p not found (package layout changed?)"
    run_logged "revert Debian patch 0001 (utf8cpp)" patch -d "$src" -R -p1 -i "$p"
    run_logged "cmake configure" cmake -S "$src" -B "$prefix/.work/build" \
        "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DCMAKE_INSTALL_PREFIX=$prefix" \
        "${TAGLIB_OPTIONS[@]}"
    local jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
    run_logged "cmake build (-j$jobs)" cmake --build "$prefix/.work/build" -j"$jobs"
    run_logged "cmake install" cmake --install "$prefix/.work/build"
    [[ -f $prefix/include/taglib/tag.h ]] || die "headers missing from install"
    # Without TAGLIB_STATIC the headers declare dllimport and the link fails
    # on __imp_ symbols; make pkg-config users get it.
    sed -i 's/^Cflags: /Cflags: -DTAGLIB_STATIC /' "$prefix/lib/pkgconfig/taglib.pc"
    # The licence texts go with the library into the release zip.
    mkdir -p "$prefix/share/licenses/taglib"
    cp "$src/COPYING.MPL" "$src/COPYING.LGPL" "$src/debian/copyright" "$prefix/share/licenses/taglib/"
}

deps_main
