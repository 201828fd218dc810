#!/usr/bin/env bash
# Cross-builds OpenSSL's libcrypto (static, x86_64-w64-mingw32) from the Debian
# source package into $VELMORA_DEPS_CACHE (default ~/.cache/velmora-deps).
# A finished cache is reused without touching apt. Prints the install prefix
# (include/, lib/libcrypto.a) as its last stdout line; logs go to stderr and
# PREFIX/build.log. VELMORA_DEPS_REFRESH=1 re-checks apt for a newer version.
set -euo pipefail

DEPS_NAME=openssl
DEPS_SRC_PKG=openssl
DEPS_MAIN_LIB=libcrypto.a
DEPS_PACKAGES=(make perl gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)

# Only PBKDF2-HMAC-SHA256 and RAND_bytes are used; everything else is cut to
# keep the static exe small.
OPENSSL_OPTIONS=(
    no-shared no-tests
    no-legacy no-engine no-deprecated no-comp no-ssl3 no-tls no-dtls no-ocsp
    no-cms no-ts no-srp no-srtp no-ct no-rfc3779 no-des no-rc2 no-rc4 no-rc5
    no-idea no-seed no-cast no-camellia no-aria no-bf no-sm2 no-sm3 no-sm4
    no-whirlpool no-md4 no-mdc2 no-rmd160 no-blake2 no-siphash no-ec no-dsa
    no-dh no-scrypt no-ocb no-gost no-psk no-sock no-ui-console no-cmp
    no-autoload-config
    # The default provider links in every algorithm it offers, so these still
    # count: multiblock alone is the TLS-only multi-buffer SHA code (~100 kB).
    no-multiblock no-chacha no-poly1305 no-cmac no-siv
    # Error strings and source file names nobody reads (~80 kB together).
    no-err no-filenames
    # Without it the legacy name tables pull in every cipher and digest;
    # fetching by provider name does not need them.
    no-autoalginit
    no-async no-dso no-stdio no-posix-io no-secure-memory
)
# Added to Configure's own flags. ld keeps every function that has unwind
# data (its script KEEPs .pdata), so the exe's --gc-sections drops unused
# libcrypto code (~600 kB) only when the C code carries none. Nothing unwinds
# through libcrypto's frames: it throws nothing, its one callback into the
# program (the allocator) cannot throw, and the assembly keeps its handlers.
OPENSSL_CFLAGS=(-ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables)
DEPS_RECIPE="openssl mingw64 libcrypto-only ${OPENSSL_OPTIONS[*]} ${OPENSSL_CFLAGS[*]}"

# shellcheck source=lib-deps.sh
. "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/lib-deps.sh"

deps_build() { # prefix srcdir
    local prefix="$1" src="$2" jobs
    jobs=$(nproc)
    cd "$src"
    run_logged "Configure" ./Configure mingw64 "--cross-compile-prefix=$DEPS_HOST-" \
        "${OPENSSL_OPTIONS[@]}" "${OPENSSL_CFLAGS[@]}" "--prefix=$prefix" --libdir=lib
    # libcrypto.a alone does not pull in the generated headers.
    run_logged "make build_generated" make -j"$jobs" build_generated
    run_logged "make libcrypto.a (-j$jobs)" make -j"$jobs" libcrypto.a
    # install_dev would also build libssl, which is not needed: install the
    # headers (in-tree build, so generated ones sit beside the rest) and
    # the archive by hand.
    log "installing headers and libcrypto.a"
    mkdir -p "$prefix/include/openssl" "$prefix/lib"
    install -m 644 include/openssl/*.h "$prefix/include/openssl/"
    install -m 644 libcrypto.a "$prefix/lib/"
    [[ -f $prefix/include/openssl/opensslv.h && -f $prefix/include/openssl/configuration.h ]] ||
        die "generated headers missing from install"
    cd /
}

deps_main
