#!/usr/bin/env bash
# The download as a user gets it: scripts/release.sh makes the zip; it holds
# exactly the expected files, a readme.txt in Shift-JIS with CR LF that names
# every file the program keeps, and the licence texts; the exe unzipped into
# a fresh folder (a Japanese name with a blank, started from elsewhere)
# shows the bar and keeps its file beside itself. Then the exe is linked
# anew and the command run again: the same commit, the same bytes.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init
for tool in python3 unzip git; do command -v "$tool" >/dev/null || e2e_die "$tool is not installed"; done

# The tests' HOME is the private one of the Wine runs: the command is to find
# the TagLib this tree was built with, not build another one there.
taglib=$(sed -n 's/^VELMORA_TAGLIB:PATH=//p' "$E2E_ROOT/build/win/CMakeCache.txt")
[ -n "$taglib" ] || e2e_die "build/win names no TagLib: build the Windows tree"
# Runs the command; sets SHA and ZIP from its last line.
release() {
  local log="$E2E_WORK/$E2E_NAME/release.log"
  VELMORA_DEPS_CACHE=$(dirname "$taglib") timeout 100 "$E2E_ROOT/scripts/release.sh" >"$log.out" 2>"$log" ||
    e2e_die "scripts/release.sh failed: $(tail -n 5 "$log")"
  read -r SHA ZIP < <(tail -n 1 "$log.out")
}
mkdir -p "$E2E_WORK/$E2E_NAME"
release
sha1=$SHA
zip=$ZIP
zip="$E2E_ROOT/$zip"
version=$(basename "$zip" -win64.zip)
version=${version#velmora-}
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || e2e_die "zip named $(basename "$zip"), not velmora-<version>-win64.zip"
e2e_log "made $(basename "$zip") ($sha1)"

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
exe_sha=$(sha256sum <"$E2E_ROOT/build/win/velmora.exe")
rm -f "$E2E_ROOT/build/win/velmora.exe"
sleep 1.1
release
sha2=$SHA
[ "$(sha256sum <"$E2E_ROOT/build/win/velmora.exe")" = "$exe_sha" ] ||
  e2e_fail "velmora.exe linked anew differs from the first link"
[ "$sha2" = "$sha1" ] || e2e_fail "a second run of scripts/release.sh made $sha2, the first $sha1"
