# shellcheck shell=bash
# Shared helpers for the build-*.sh scripts that cross-build third-party
# static libraries from Debian source packages into a cache outside the clone.
# Sourced, not run. Everything here logs to stderr: the calling script's only
# stdout line is the install prefix.

DEPS_CACHE_ROOT="${VELMORA_DEPS_CACHE:-$HOME/.cache/velmora-deps}"
# shellcheck disable=SC2034 # used by the build scripts
DEPS_HOST=x86_64-w64-mingw32
DEPS_APT_UPDATED=0

# A CI job has no stdin; never let apt, dpkg or a configure script wait on it.
exec </dev/null
export DEBIAN_FRONTEND=noninteractive
# The same tool output whatever the caller's locale (a bare machine sets
# none); C.UTF-8 always exists.
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH

log() { printf '[%s] %s\n' "${DEPS_NAME:-deps}" "$*" >&2; }

die() {
    printf '[%s] ERROR: %s\n' "${DEPS_NAME:-deps}" "$*" >&2
    exit 1
}

# Runs a build step with its output in the log file; on failure shows the
# end of the log so CI output says what broke.
run_logged() {
    local what="$1"
    shift
    log "$what"
    printf '\n### %s\n### %s\n' "$what" "$*" >>"$DEPS_LOG"
    if ! "$@" >>"$DEPS_LOG" 2>&1; then
        printf -- '----- last lines of %s -----\n' "$DEPS_LOG" >&2
        tail -n 40 "$DEPS_LOG" >&2
        die "$what failed (full log: $DEPS_LOG)"
    fi
}

# Stamp contents identify the recipe too, so changing build options in a
# script rebuilds instead of silently reusing an old cache.
deps_recipe_id() {
    printf '%s\n' "$DEPS_RECIPE" | sha256sum | cut -c1-16
}

deps_stamp_ok() { # prefix
    local stamp="$1/.velmora-stamp"
    [[ -f $stamp ]] && grep -qx "recipe=$(deps_recipe_id)" "$stamp" &&
        [[ -f $1/lib/$DEPS_MAIN_LIB ]]
}

# Fast path: a finished build of any version for this recipe. Needs neither
# apt nor the network, so a warm run returns immediately.
deps_find_cached() {
    local best="" d ver bestver=""
    shopt -s nullglob
    for d in "$DEPS_CACHE_ROOT/$DEPS_NAME"-*-mingw64; do
        deps_stamp_ok "$d" || continue
        ver=$(sed -n 's/^version=//p' "$d/.velmora-stamp")
        if [[ -z $best ]] || dpkg --compare-versions "$ver" gt "$bestver"; then
            best="$d"
            bestver="$ver"
        fi
    done
    shopt -u nullglob
    [[ -n $best ]] && printf '%s\n' "$best"
}

deps_require_root() {
    [[ $EUID -eq 0 ]] ||
        die "no finished cache under $DEPS_CACHE_ROOT; building it needs root (apt-get)"
}

deps_apt_update() {
    log "apt-get update"
    apt-get -q update >&2 || die "apt-get update failed"
    DEPS_APT_UPDATED=1
}

# Installs only what is missing, so a provisioned machine skips apt entirely.
deps_ensure_packages() {
    local missing=() p
    for p in "$@"; do
        # Not plain `dpkg -s`: it also succeeds for removed-but-configured.
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed$' ||
            missing+=("$p")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    log "installing: ${missing[*]}"
    local cmd=(apt-get install -y -q --no-install-recommends "${missing[@]}")
    if ! "${cmd[@]}" >&2; then
        # Fresh images ship without package lists, old lists give 404s.
        [[ $DEPS_APT_UPDATED -eq 1 ]] && die "apt-get install ${missing[*]} failed"
        deps_apt_update
        "${cmd[@]}" >&2 || die "apt-get install ${missing[*]} failed"
    fi
}

# Where apt reads its sources; tests point it at a scratch tree.
DEPS_APT_DIR=${DEPS_APT_DIR:-/etc/apt}

# apt-get source needs deb-src entries; mirror the binary ones in whichever
# form they come (one-line sources.list and *.list, deb822 *.sources) so
# source and binary versions come from the same archive snapshot.
deps_ensure_deb_src() {
    local parts="$DEPS_APT_DIR/sources.list.d" f
    local list="$parts/velmora-src.list" sources="$parts/velmora-src.sources"
    [[ -f $list || -f $sources ]] && return 0
    local one_line=() deb822=()
    [[ -f $DEPS_APT_DIR/sources.list ]] && one_line+=("$DEPS_APT_DIR/sources.list")
    shopt -s nullglob
    one_line+=("$parts"/*.list)
    deb822=("$parts"/*.sources)
    shopt -u nullglob
    if [[ ${#one_line[@]} -gt 0 ]] &&
        grep -Eqs '^[[:space:]]*deb-src[[:space:]]' "${one_line[@]}"; then
        return 0
    fi
    if [[ ${#deb822[@]} -gt 0 ]] &&
        grep -Eqis '^types:(.*[[:space:]])?deb-src([[:space:]]|$)' "${deb822[@]}"; then
        return 0
    fi
    mkdir -p "$parts"
    if [[ ${#one_line[@]} -gt 0 ]]; then
        sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "${one_line[@]}" >"$list.tmp"
        if [[ -s $list.tmp ]]; then
            log "adding $list"
            mv "$list.tmp" "$list"
        else
            rm -f "$list.tmp"
        fi
    fi
    if [[ ${#deb822[@]} -gt 0 ]]; then
        # Stanzas end at a blank line, so files are joined with one.
        for f in "${deb822[@]}"; do
            sed -E 's/^types:.*/Types: deb-src/I' "$f"
            echo
        done >"$sources.tmp"
        if grep -q '^Types: deb-src' "$sources.tmp"; then
            log "adding $sources"
            mv "$sources.tmp" "$sources"
        else
            rm -f "$sources.tmp"
        fi
    fi
    [[ -f $list || -f $sources ]] ||
        die "no deb entry in $DEPS_APT_DIR/sources.list, $parts/*.list or $parts/*.sources to mirror as deb-src"
    deps_apt_update
}

# Source versions apt knows, newest first (the first is what a plain
# `apt-get source` would fetch).
deps_source_versions() { # source-package
    local v sorted=() i n
    while read -r v; do
        [[ -n $v ]] || continue
        n=${#sorted[@]}
        for ((i = 0; i < n; i++)); do
            dpkg --compare-versions "$v" gt "${sorted[i]}" && break
            [[ $v == "${sorted[i]}" ]] && continue 2
        done
        sorted=("${sorted[@]:0:i}" "$v" "${sorted[@]:i}")
    done < <(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p')
    [[ ${#sorted[@]} -gt 0 ]] && printf '%s\n' "${sorted[@]}"
}

# Serialises concurrent builds of the same library (e.g. two CI steps).
deps_lock() {
    mkdir -p "$DEPS_CACHE_ROOT"
    exec 9>"$DEPS_CACHE_ROOT/.$DEPS_NAME.lock"
    flock 9
}

# Fetches and unpacks the source in a fresh work dir; sets DEPS_SRCDIR.
# Returns 1 when the archive cannot deliver that version.
deps_fetch_source() { # workdir version
    local work="$1" ver="$2"
    rm -rf "$work" && mkdir -p "$work" || return 1
    # Root downloads cannot be sandboxed into a dir _apt cannot write.
    chown _apt "$work" 2>/dev/null || true
    log "apt-get source $DEPS_SRC_PKG=$ver"
    if ! (cd "$work" && apt-get source -q "$DEPS_SRC_PKG=$ver") >>"$DEPS_LOG" 2>&1; then
        grep -E '^(E|Err):' "$DEPS_LOG" | sed 's/^/    /' >&2 || true
        return 1
    fi
    DEPS_SRCDIR=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$DEPS_SRC_PKG-*" | head -n1)
    [[ -n $DEPS_SRCDIR && -d $DEPS_SRCDIR ]] || die "no unpacked source in $work"
}

deps_write_stamp() { # prefix version
    # Written last: a prefix without it is an interrupted build and is redone.
    {
        printf 'name=%s\n' "$DEPS_NAME"
        printf 'version=%s\n' "$2"
        printf 'recipe=%s\n' "$(deps_recipe_id)"
        printf 'built=%s\n' "$(date -u +%Y-%m-%dT%H:%M:%SZ)"
    } >"$1/.velmora-stamp.tmp"
    mv "$1/.velmora-stamp.tmp" "$1/.velmora-stamp"
}

# Reuses or builds the newest version apt lists that the archive can
# actually deliver; sets DEPS_PREFIX, left empty if none could be fetched.
# Not called as a condition, so set -e stays in force for the build steps.
deps_build_newest() {
    local versions=() ver prefix start
    DEPS_PREFIX=""
    mapfile -t versions < <(deps_source_versions "$DEPS_SRC_PKG")
    if [[ ${#versions[@]} -eq 0 && $DEPS_APT_UPDATED -eq 0 ]]; then
        # deb-src present but its lists were never fetched.
        deps_apt_update
        mapfile -t versions < <(deps_source_versions "$DEPS_SRC_PKG")
    fi
    [[ ${#versions[@]} -gt 0 ]] || die "apt knows no source package '$DEPS_SRC_PKG'"

    for ver in "${versions[@]}"; do
        # One directory per version and recipe: clones on different recipes
        # share the cache without rebuilding over each other's library.
        prefix="$DEPS_CACHE_ROOT/$DEPS_NAME-${ver//:/_}-$(deps_recipe_id)-mingw64"
        if deps_stamp_ok "$prefix"; then
            log "cached: $prefix"
            DEPS_PREFIX="$prefix"
            return 0
        fi
        deps_ensure_packages "${DEPS_PACKAGES[@]}"
        case "$prefix" in "$DEPS_CACHE_ROOT"/?*) ;; *) die "bad prefix $prefix" ;; esac
        rm -rf "$prefix"
        mkdir -p "$prefix"
        DEPS_LOG="$prefix/build.log"
        : >"$DEPS_LOG"
        start=$SECONDS
        if ! deps_fetch_source "$prefix/.work" "$ver"; then
            # Seen in practice: a mirror lists a new security upload before
            # it serves its files; an older published version still builds.
            log "WARNING: cannot fetch $DEPS_SRC_PKG $ver from the archive; trying the next older one"
            rm -rf "$prefix"
            continue
        fi
        log "building $DEPS_NAME $ver into $prefix"
        deps_build "$prefix" "$DEPS_SRCDIR"
        [[ -f $prefix/lib/$DEPS_MAIN_LIB ]] || die "build finished without lib/$DEPS_MAIN_LIB"
        rm -rf "$prefix/.work"
        deps_write_stamp "$prefix" "$ver"
        log "built $DEPS_NAME $ver in $((SECONDS - start)) s"
        DEPS_PREFIX="$prefix"
        return 0
    done
}

# Common driver. The calling script defines DEPS_NAME, DEPS_SRC_PKG,
# DEPS_MAIN_LIB, DEPS_RECIPE, DEPS_PACKAGES (array) and deps_build PREFIX SRCDIR.
deps_main() {
    local prefix
    if [[ ${VELMORA_DEPS_REFRESH:-0} != 1 ]] && prefix=$(deps_find_cached); then
        log "cached: $prefix"
        printf '%s\n' "$prefix"
        return 0
    fi

    deps_require_root
    deps_lock
    deps_ensure_packages dpkg-dev ca-certificates
    deps_ensure_deb_src

    deps_build_newest
    if [[ -z $DEPS_PREFIX && $DEPS_APT_UPDATED -eq 0 ]]; then
        # Stale source lists point at files the archive has since dropped.
        deps_apt_update
        deps_build_newest
    fi
    [[ -n $DEPS_PREFIX ]] || die "no version of source package '$DEPS_SRC_PKG' could be fetched"
    printf '%s\n' "$DEPS_PREFIX"
}
