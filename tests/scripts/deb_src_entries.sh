#!/usr/bin/env bash
# The source entries the library builds add are the binary entries again, as
# apt itself reads them back, whatever form the binary ones take. Runs on a
# scratch apt tree: the machine's own sources are never read or written.
set -euo pipefail
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
lib="$here/../../scripts/lib-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# "deb-src|deb SITE SUITE COMPONENT" lines of every index apt would fetch.
targets() { # apt-dir kind
    local all
    # shellcheck disable=SC2016 # apt's own placeholders
    all=$(apt-get -o Dir::Etc="$1" -o Dir::Etc::SourceList="$1/sources.list" \
        -o Dir::Etc::SourceParts="$1/sources.list.d" -o Dir::State::Lists="$work/lists" \
        indextargets --no-release-info --format '$(TARGET_OF) $(SITE) $(RELEASE) $(COMPONENT)' 2>&1) ||
        { printf 'apt cannot read the entries: %s\n' "$all" >&2; return 1; }
    awk -v k="$2" '$1 == k { $1 = ""; print }' <<<"$all" | LC_ALL=C sort -u
}

# Runs the deb-src step on DIR with apt-get update replaced by a marker.
ensure() { # apt-dir
    (
        DEPS_APT_DIR=$1 DEPS_NAME=test
        # shellcheck source=scripts/lib-deps.sh disable=SC2034
        . "$lib"
        # shellcheck disable=SC2317 # called by deps_ensure_deb_src
        deps_apt_update() { touch "$DEPS_APT_DIR/updated"; }
        deps_ensure_deb_src
    )
}

bare='deb http://mirror.example/debian bookworm main\n'
docker='Types: deb\n# http://snapshot.mirror.example/archive/debian/20250520T000000Z\nURIs: http://mirror.example/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb\nURIs: http://mirror.example/debian-security\nSuites: bookworm-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
listed='# deb http://old.example/debian buster main\n\n  deb [arch=amd64 signed-by=/k.gpg] http://a.example/debian bookworm main contrib\ndeb\thttp://b.example/debian bookworm-updates main\n'

# name | sources.list | sources.list.d/other.list | sources.list.d/debian.sources
cases=(
    "one-line sources.list|$bare||"
    "Docker's deb822 file only||$docker|"
    "*.list with options, tabs and comments|||$listed"
    "one-line and deb822 together|${bare/mirror.example/other-mirror.example}|$docker|"
)
# The fixtures stand for any mirror: their hosts are placeholders, never a real one.
for host in $(printf '%s\n' "${cases[@]}" | grep -o 'https\?://[^/ ]*' | sed 's|.*//||' | sort -u); do
    [[ $host == *.example ]] || fail "a fixture names a real host: $host"
done
for c in "${cases[@]}"; do
    IFS='|' read -r name list sources other <<<"$c"
    d="$work/${name//[^a-z0-9]/_}"
    mkdir -p "$d/sources.list.d"
    [[ -z $list ]] || printf %b "$list" >"$d/sources.list"
    [[ -z $sources ]] || printf %b "$sources" >"$d/sources.list.d/debian.sources"
    [[ -z $other ]] || printf %b "$other" >"$d/sources.list.d/other.list"
    if ! out=$(ensure "$d" 2>&1); then
        fail "$name: $out"
        continue
    fi
    if ! want=$(targets "$d" deb) || ! got=$(targets "$d" deb-src); then
        fail "$name: see above"
        continue
    fi
    [[ -n $want ]] || fail "$name: apt reads no binary entries in the case itself"
    [[ $got == "$want" ]] || fail "$name: source entries"$'\n'"$got"$'\n'"binary entries"$'\n'"$want"
    [[ -f $d/updated ]] || fail "$name: the package lists were not updated after adding entries"
    # A second run adds nothing.
    rm -f "$d/updated"
    before=$(cat "$d"/sources.list.d/velmora-src.* | sha256sum)
    ensure "$d" >/dev/null 2>&1 || fail "$name: second run failed"
    [[ $(cat "$d"/sources.list.d/velmora-src.* | sha256sum) == "$before" && ! -f $d/updated ]] ||
        fail "$name: a second run changed the entries or updated again"
done

# Entries of its own are left alone, and no entries at all is an error.
d="$work/own"
mkdir -p "$d/sources.list.d"
printf 'Types: deb deb-src\nURIs: http://a.example/debian\nSuites: bookworm\nComponents: main\n' \
    >"$d/sources.list.d/debian.sources"
ensure "$d" >/dev/null 2>&1 || fail "existing deb-src: failed"
if [[ -e $d/updated ]] || compgen -G "$d/sources.list.d/velmora-src.*" >/dev/null; then
    fail "existing deb-src: entries were added"
fi
d="$work/none"
mkdir -p "$d/sources.list.d"
if out=$(ensure "$d" 2>&1); then fail "no entries at all: succeeded"; fi
[[ $out == *"no deb entry"* ]] || fail "no entries at all: unclear message: $out"

[[ $failures -eq 0 ]] || exit 1
echo "ok: deb-src entries mirror every form of binary entry"
