#!/usr/bin/env bash
# The release from a tree fetched without git: a copy of this tree with no
# .git (or with a history of nothing, or inside another repository), packed
# with the built exe. SOURCE_DATE_EPOCH gives every entry and the exe's
# header its time, also with no git on PATH; without it the tree's newest
# file time does, with a warning, and the same tree gives the same bytes.
#   tests/scripts/release_without_git.sh [WINDOWS_BUILD_DIR]
set -euo pipefail
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
root=$(dirname "$(dirname "$here")")
build=$(readlink -f "${1:-$root/build/win}")
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
[ -f "$build/velmora.exe" ] && [ -f "$build/CMakeCache.txt" ] ||
  { echo "FAIL: no built Windows tree at $build (scripts/build.sh)" >&2; exit 1; }
# git makes the history of nothing and the repository around a copy.
command -v git >/dev/null || { echo "FAIL: git is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
# Outside every repository, so that git finds no history above the copies.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tree's files as an archive without history gives them.
copy() { # folder
  mkdir -p "$1"
  tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$1" -xf -
}
# A PATH with every command of this one but git.
nogit="$work/no-git-bin"
mkdir -p "$nogit"
IFS=: read -ra dirs <<<"$PATH"
for d in "${dirs[@]}"; do
  for f in "$d"/*; do
    name=${f##*/}
    [ -x "$f" ] && [ ! -d "$f" ] && [ "$name" != git ] && [ ! -e "$nogit/$name" ] && ln -s "$f" "$nogit/$name"
  done
done
PATH="$nogit" command -v git >/dev/null && { echo "FAIL: git still on the test's PATH" >&2; exit 1; }

# Packs tree $1 into folder $2 with environment words $3...; sets SAID to
# the command's messages and RC to its exit code.
pack() {
  local tree=$1 out=$2
  shift 2
  RC=0
  env "$@" bash "$tree/scripts/release.sh" --build "$build" --out "$out" >"$out.stdout" 2>"$out.said" || RC=$?
  SAID=$(cat "$out.said")
}
# The zip in folder $1: every entry's time and the exe's header time, "T T"
# when they all agree on epoch T (DOS times count in 2 s).
times() {
  python3 - "$1" <<'PY'
import calendar, glob, struct, sys, zipfile
found = glob.glob(sys.argv[1] + "/velmora-*-win64.zip")
if len(found) != 1:
    sys.exit(print(f"zips {found}"))
z = zipfile.ZipFile(found[0])
entries = {calendar.timegm(i.date_time + (0, 0, 0)) for i in z.infolist()}
exe = next(n for n in z.namelist() if n.endswith("/velmora.exe"))
data = z.read(exe)
pe = struct.unpack_from("<I", data, 0x3C)[0]
header = struct.unpack_from("<I", data, pe + 8)[0]
print(" ".join(map(str, sorted(entries))), header)
PY
}

plain="$work/plain"
copy "$plain"
epoch=1767225600  # 2026-01-01 00:00:00 UTC, even for the DOS times

# case | how the tree is laid out | PATH
cases=(
  "no .git|$plain|$PATH"
  "no git command|$plain|$nogit"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name tree path <<<"$row"
  out="$work/out-${name// /-}"
  mkdir -p "$out"
  pack "$tree" "$out" PATH="$path" SOURCE_DATE_EPOCH=$epoch
  if [ "$RC" != 0 ]; then fail "$name: the release stopped: $SAID"; continue; fi
  [ "$(times "$out")" = "$epoch $epoch" ] || fail "$name: zip entry and exe header times $(times "$out"), expected $epoch"
  [[ $SAID == *"SOURCE_DATE_EPOCH"* ]] || fail "$name: the command did not say where its time came from: $SAID"
done
cmp -s "$work"/out-no-.git/*.zip "$work"/out-no-git-command/*.zip || fail "the same tree and time gave two zips"

# A history of nothing: git is there, but there is no commit to read.
empty="$work/empty-history"
copy "$empty"
git -C "$empty" init -q
mkdir -p "$work/out-empty"
pack "$empty" "$work/out-empty" SOURCE_DATE_EPOCH=$epoch
[ "$RC" = 0 ] || fail "empty history: the release stopped: $SAID"
[ "$RC" != 0 ] || [ "$(times "$work/out-empty")" = "$epoch $epoch" ] ||
  fail "empty history: times $(times "$work/out-empty"), expected $epoch"

# Neither git history nor SOURCE_DATE_EPOCH: the newest file's time, said
# with a warning, the same bytes twice; a copy inside another repository does
# not take that one's commit time.
newest=1700000000
outer="$work/outer"
mkdir -p "$outer"
git -C "$outer" init -q
GIT_COMMITTER_DATE=@1600000000 git -C "$outer" -c user.name=t -c user.email=t@mirror.example commit -q --allow-empty -m outer \
  --date=@1600000000 >/dev/null
inner="$outer/tree"
copy "$inner"
find "$inner" -exec touch -h -d @1500000000 {} +
touch -d @$newest "$inner/README.md"
# The second run with no git on PATH at all.
for run in 1 2; do
  out="$work/out-newest-$run"
  mkdir -p "$out"
  path=$PATH
  [ "$run" = 1 ] || path=$nogit
  pack "$inner" "$out" -u SOURCE_DATE_EPOCH PATH="$path"
  if [ "$RC" != 0 ]; then fail "newest file ($run): the release stopped: $SAID"; continue; fi
  [ "$(times "$out")" = "$newest $newest" ] || fail "newest file ($run): times $(times "$out"), expected $newest"
  [[ $SAID == *WARNING*"newest file"* ]] || fail "newest file ($run): no warning about the time: $SAID"
done
cmp -s "$work"/out-newest-1/*.zip "$work"/out-newest-2/*.zip || fail "the same tree without a time gave two zips"

# A time that is no count of seconds stops the command with the reason.
for bad in abc -5 1.5; do
  out="$work/out-bad"
  rm -rf "$out"
  mkdir -p "$out"
  pack "$plain" "$out" SOURCE_DATE_EPOCH=$bad
  [ "$RC" != 0 ] || fail "SOURCE_DATE_EPOCH=$bad: the release went on"
  [[ $SAID == *"SOURCE_DATE_EPOCH is '$bad'"* ]] || fail "SOURCE_DATE_EPOCH=$bad: said '$SAID'"
  [ -z "$(ls "$out"/*.zip 2>/dev/null)" ] || fail "SOURCE_DATE_EPOCH=$bad: left a zip"
done
[ "$failures" = 0 ] && echo "release without git: all cases passed"
