#!/usr/bin/env bash
# The download as a user gets it: scripts/release.sh makes the zip; it holds
# exactly the expected files, a readme.txt in Shift-JIS with CR LF that names
# every file the program keeps, and the licence texts; the exe unzipped into
# a fresh folder (a Japanese name with a blank, started from elsewhere)
# shows the bar and keeps its file beside itself. Then the exe is linked
# anew and the command run again: the same commit, the same bytes.
#
# Other tests copy build/win/velmora.exe while this one runs: every link and
# zip here goes to a folder of its own, and build/win is left as it was.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init
for tool in python3 unzip ninja; do command -v "$tool" >/dev/null || e2e_die "$tool is not installed"; done

build=$(dirname "$E2E_EXE")
[ -f "$build/CMakeCache.txt" ] || e2e_die "$build is no build tree: build the Windows tree"
work="$E2E_WORK/$E2E_NAME"
rm -rf "$work"
mkdir -p "$work"

# Links velmora.exe from the build's objects into folder $1 with the build's
# own command, its outputs (the exe and its import library) moved there.
link_into() {
  local dir=$1 command
  mkdir -p "$dir"
  command=$(ninja -C "$build" -t commands velmora | tail -n 1)
  [[ $command == *" -o velmora.exe "* && $command == *"--out-implib,libvelmora.dll.a "* ]] ||
    e2e_die "the build's link of velmora.exe is not the expected one: ${command:0:200}"
  command=${command/ -o velmora.exe / -o $dir/velmora.exe }
  command=${command/--out-implib,libvelmora.dll.a /--out-implib,$dir/libvelmora.dll.a }
  (cd "$build" && timeout 100 bash -c "$command") >"$dir/link.log" 2>&1 || e2e_die "linking into $dir failed: $(tail -n 5 "$dir/link.log")"
}
# Runs the command on the exe in folder $1, the zip going there too; sets
# SHA and ZIP from its last line.
release() {
  local log="$1/release.log"
  timeout 100 "$E2E_ROOT/scripts/release.sh" --build "$build" --exe "$1/velmora.exe" --out "$1" >"$log.out" 2>"$log" ||
    e2e_die "scripts/release.sh failed: $(tail -n 5 "$log")"
  read -r SHA ZIP < <(tail -n 1 "$log.out")
}
# What the other tests use, to see it untouched at the end.
shared() {
  local f
  for f in "$build/velmora.exe" "$build/libvelmora.dll.a"; do
    if [ -e "$f" ]; then echo "$f $(sha256sum <"$f") $(stat -c %y "$f")"; else echo "$f absent"; fi
  done
}
shared_before=$(shared)
link_into "$work/link1"
cmp -s "$work/link1/velmora.exe" "$build/velmora.exe" || e2e_fail "velmora.exe linked here differs from the build's"
release "$work/link1"
sha1=$SHA
zip=$ZIP
version=$(basename "$zip" -win64.zip)
version=${version#velmora-}
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || e2e_die "zip named $(basename "$zip"), not velmora-<version>-win64.zip"
e2e_log "made $(basename "$zip") ($sha1)"
# The size the command prints is the packed exe's.
said=$(sed -n 's/^release: velmora.exe as packed (stripped): \([0-9]*\) bytes$/\1/p' "$work/link1/release.log")
packed=$(unzip -Z -l "$zip" "velmora-$version/velmora.exe" 2>/dev/null | awk '{print $4; exit}')
[ -n "$said" ] && [ "$said" = "$packed" ] ||
  e2e_fail "scripts/release.sh said the exe is '$said' bytes; the zip's velmora.exe is '$packed'"

# Contents, readme and licences, read as an unzip tool reads them.
python3 - "$zip" "$version" "$E2E_ROOT/README.md" <<'PY' || e2e_fail "the zip's contents (above)"
import re, sys, zipfile
path, version, readme_md = sys.argv[1:]
top = f"velmora-{version}/"
want = [top + n for n in ["", "licenses/", "licenses/gcc-runtime.txt", "licenses/mingw-w64.txt",
                          "licenses/taglib.txt", "licenses/velmora.txt", "licenses/zlib.txt",
                          "readme.txt", "velmora.exe"]]
failures = []
z = zipfile.ZipFile(path)
names = z.namelist()
if names != want:
    failures.append(f"entries {names}, expected {want}")
if len({i.date_time for i in z.infolist()}) != 1:
    failures.append("entries carry different times")
raw = z.read(top + "readme.txt")
try:
    text = raw.decode("cp932")
except UnicodeDecodeError as e:
    failures.append(f"readme.txt is not code page 932: {e}")
    text = ""
if raw.count(b"\n") != raw.count(b"\r\n") or not raw.endswith(b"\r\n") or b"\r\n" not in raw:
    failures.append("readme.txt has line ends other than CR LF")
kept = re.findall(r"^\| `([^`]+)`", open(readme_md, encoding="utf-8").read().split("## Files beside the exe", 1)[1].split("\n## ", 1)[0], re.M)
if len(kept) < 5:
    failures.append(f"README.md's table of files names only {kept}")
for name in kept:
    if name not in text:
        failures.append(f"readme.txt does not name {name}")
if version not in text:
    failures.append(f"readme.txt does not name version {version}")
marks = {  # licence file: texts it must hold
    "velmora.txt": ["MIT License", "The Velmora developers"],
    "taglib.txt": ["MOZILLA PUBLIC LICENSE", "Version 1.1", "source package taglib, version"],
    "zlib.txt": ["Jean-loup Gailly", "Mark Adler", "libz-mingw-w64-dev"],
    "mingw-w64.txt": ["winpthreads", "mingw-w64-x86-64-dev"],
    "gcc-runtime.txt": ["libstdc++", "GCC RUNTIME LIBRARY EXCEPTION", "Grant of Additional Permission"],
}
for name, needs in marks.items():
    body = z.read(top + "licenses/" + name).decode("utf-8") if top + "licenses/" + name in names else ""
    for need in needs:
        if need not in body:
            failures.append(f"licenses/{name} lacks {need!r}")
for f in failures:
    print("FAIL:", f, file=sys.stderr)
sys.exit(1 if failures else 0)
PY

# The exe as a user runs it: unzipped into a fresh folder, started from another.
unzipped="$E2E_WORK/$E2E_NAME/ダウンロード 先"
elsewhere="$E2E_WORK/$E2E_NAME/elsewhere"
rm -rf "$unzipped" "$elsewhere"
mkdir -p "$unzipped" "$elsewhere"
unzip -q "$zip" -d "$unzipped" || e2e_die "unzip failed"
E2E_DIR="$unzipped/velmora-$version"
symbols=$(LC_ALL=C x86_64-w64-mingw32-nm "$E2E_DIR/velmora.exe" 2>&1 || true)
[[ $symbols == *"no symbols"* ]] || e2e_fail "velmora.exe is not stripped: $(head -n 3 <<<"$symbols")"
before=$(cd "$E2E_DIR" && find . | sort)
e2e_x mousemove 1200 500
(cd "$elsewhere" && exec wine "$E2E_DIR/velmora.exe") >>"$E2E_WORK/$E2E_NAME/wine.log" 2>&1 &
E2E_PID=$!
E2E_PIDS+=("$E2E_PID")
e2e_wait_bar
e2e_exit_by_menu
after=$(cd "$E2E_DIR" && find . | sort)
new=$(comm -13 <(echo "$before") <(echo "$after"))
[ "$new" = ./Load.stg ] || e2e_fail "files new beside the exe after a run: '${new//$'\n'/ }', expected ./Load.stg"
[ -z "$(ls -A "$elsewhere")" ] || e2e_fail "the run wrote into its working folder: $(ls -A "$elsewhere")"

# Linked anew, a little later: the same exe and the same zip.
sleep 1.1
link_into "$work/link2"
cmp -s "$work/link1/velmora.exe" "$work/link2/velmora.exe" ||
  e2e_fail "velmora.exe linked anew differs from the first link"
release "$work/link2"
sha2=$SHA
[ "$sha2" = "$sha1" ] || e2e_fail "a second run of scripts/release.sh made $sha2, the first $sha1"
shared_after=$(shared)
[ "$shared_after" = "$shared_before" ] || e2e_fail "the build's own files changed: was
$shared_before
now
$shared_after"
