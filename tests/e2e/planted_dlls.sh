#!/usr/bin/env bash
# A stranger's DLL lying beside the exe, as in a download folder, is never
# loaded. The names come from the exe itself: every "*.dll" text in it,
# ASCII (the delay-load descriptors' names among them) or UTF-16, and any
# delay-import table objdump shows, but Windows' KnownDLLs (which it never
# searches for): the static imports and what they import in turn must all
# be such. A DLL of the
# test's own that records its loading is planted under each of those names,
# and Wine is told to take a DLL found on the search path as Windows does.
# A plain LoadLibraryW from the same folder takes every planted copy (the
# plants work); the bar, driven through each of its later loads (start-up,
# a screen reader's question, a music probe, the first password check at
# the lock, the settings dialog), takes none and still works.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

tools="$(dirname "$E2E_EXE")/e2e-tools"
plant=$tools/planted_witness.dll
control=$tools/plain_loader.exe
reader=$tools/reader_witness.exe
native=$tools/password_line_native
media="$(dirname "$E2E_EXE")/media"
for f in "$plant" "$control" "$reader" "$native" "$media/tone.wav"; do
  [ -f "$f" ] || e2e_die "$f is missing: build the Windows tree"
done
e2e_need_probe
for tool in x86_64-w64-mingw32-objdump strings iconv; do
  command -v "$tool" >/dev/null || e2e_die "$tool is not installed"
done

# --- the names the exe loads after start-up
# Windows' KnownDLLs: always taken from the system, wherever the exe lies.
known=" advapi32.dll clbcatq.dll combase.dll comdlg32.dll coml2.dll gdi32.dll gdiplus.dll imagehlp.dll imm32.dll
 kernel32.dll msctf.dll msvcrt.dll normaliz.dll nsi.dll ole32.dll oleaut32.dll psapi.dll rpcrt4.dll sechost.dll
 setupapi.dll shcore.dll shell32.dll shlwapi.dll user32.dll wldap32.dll ws2_32.dll "
# "DLL Name:" lines of a PE file, each marked with the table it stands in
# (in the C locale: binutils speaks Japanese in the tests' locale).
imports_of() {
  LC_ALL=C x86_64-w64-mingw32-objdump -p "$1" |
    awk '/^The .*[Ii]mport [Tt]ables/ { kind = ($0 ~ /[Dd]elay/) ? "delay" : "static" }
         /DLL Name:/ { print kind, tolower($3) }'
}
imports=$(imports_of "$E2E_EXE") || e2e_die "objdump cannot read $E2E_EXE"
static=$(awk '$1 == "static" { print $2 }' <<<"$imports" | sort -u)
[ -n "$static" ] || e2e_die "objdump lists no import table in $E2E_EXE"
for name in $static; do
  [[ $known == *" $name "* ]] || e2e_fail "the exe imports $name at start-up, which is no KnownDLL: a copy beside it would load"
done
# What the static imports import in turn, as this Wine's system folder has
# them: all loaded before the program's first line, so no code of its own
# can choose where they come from. Windows takes them from the system as
# KnownDLLs; Wine, which has no KnownDLLs, would take a planted copy.
system32="$WINEPREFIX/drive_c/windows/system32"
early=" $(tr '\n' ' ' <<<"$static")"
mapfile -t queue <<<"$static"
while [ ${#queue[@]} -gt 0 ]; do
  dll=${queue[0]}
  queue=("${queue[@]:1}")
  [ -f "$system32/$dll" ] || continue  # api-ms-win-* sets and the like
  for name in $(imports_of "$system32/$dll" | awk '$1 == "static" { print $2 }'); do
    [[ $early == *" $name "* ]] && continue
    early+="$name "
    queue+=("$name")
  done
done
named=$({
  awk '$1 == "delay" { print $2 }' <<<"$imports"
  strings -a "$E2E_EXE"
  strings -a -el "$E2E_EXE"
} | grep -oiE '[a-z0-9_.+-]+\.dll' | tr '[:upper:]' '[:lower:]' | sort -u)
planted=()
left=()
for name in $named; do
  if [[ $early == *" $name "* ]]; then
    [[ $known == *" $name "* ]] || e2e_fail "$name, named by the exe, loads with its imports and is no KnownDLL"
    left+=("$name")
  elif [[ $known == *" $name "* ]]; then
    # Windows never searches for a KnownDLL, however it is loaded. Wine
    # has none, and its own libraries load some by bare name on the
    # process's first search path (its imm32 takes ole32 so), which no
    # code of the program's can narrow: planting one would test Wine.
    left+=("$name")
  else
    planted+=("$name")
  fi
done
# The listing must see the loads known today, or it proves nothing.
for name in dwmapi.dll winmm.dll bcrypt.dll oleacc.dll mfplat.dll mfreadwrite.dll; do
  [[ " ${planted[*]} " == *" $name "* ]] || e2e_die "the listing missed $name (found: ${planted[*]})"
done
e2e_log "planting ${planted[*]}; KnownDLLs, never searched for: ${left[*]}"

e2e_folder planted "300\r\n300\r\n6525\r\n"
dir_win="Z:$(tr '/' '\\' <<<"$E2E_DIR")"
log=$E2E_DIR/planted.log
for name in "${planted[@]}"; do cp "$plant" "$E2E_DIR/$name"; done
cp "$control" "$E2E_DIR/"
cp "$media/tone.wav" "$E2E_DIR/tone.wav"
cp "$media/notmusic.flac" "$E2E_DIR/text.flac"
record=$(timeout 60 "$native" make "$(printf Se7en | od -An -tx1 -v | tr -d ' \n')") || e2e_die "no password record made"
{
  printf '%s\r\n' "$record"
  printf '%s\r\n' 'ただいま離席中' 0 0 0
} | iconv -f UTF-8 -t CP932 >"$E2E_DIR/Setting"
# Native first for every planted name: Wine then searches the folders as
# Windows does, the exe's own folder first.
overrides="$WINEDLLOVERRIDES;$(IFS=,; echo "${planted[*]%.dll}")=n,b"
took() { tr -d '\r' <"$log" 2>/dev/null | cut -d'|' -f1 | sed 's/.*\\//' | sort -u | tr '\n' ' '; }
# After each step: a planted copy in the bar is the fault, and the bar,
# missing what it called, may well be gone.
expect_none_loaded() {
  [ -s "$log" ] || return 0
  e2e_die "the bar loaded planted copies by the end of $1: $(took)($(tr -d '\r' <"$log" | tr '\n' ' '))"
}

# --- the control: a plain load from the same folder takes each planted copy
out=$(cd "$E2E_DIR" && WINEDLLOVERRIDES=$overrides timeout 60 wine ./plain_loader.exe "${planted[@]}" 2>/dev/null |
  tr -d '\r') || e2e_die "the plain loader failed: $out"
for name in "${planted[@]}"; do
  got=$(grep -F "$name|" <<<"$out" | cut -d'|' -f2)
  [ "$got" = "$dir_win\\$name" ] || e2e_fail "a plain load of $name took '$got', not the copy beside it"
done
[ "$(took)" = "${planted[*]} " ] || e2e_fail "the planted copies recorded loads of '$(took)', expected all of ${planted[*]}"
[ "$E2E_FAILURES" = 0 ] || e2e_die "the plants do not work: the rest would prove nothing"
rm -f "$log"
e2e_log "control: a plain load took each planted copy"

# --- the bar, through each load it makes after start-up
# Wine's load log tells which copy each load took.
: >"$E2E_WORK/$E2E_NAME/wine.log"  # this run's loads only
WINEDLLOVERRIDES=$overrides WINEDEBUG=+loaddll e2e_start
e2e_wait_bar
sleep 1  # past the first tick and the first look at the foreground window
expect_none_loaded start-up

# A screen reader's question.
dump=$( (cd "$tools" && timeout 30 wine "$reader" dump VelmoraBar 2>/dev/null) | tr -d '\r' || true)
[ "$(sed -n 1p <<<"$dump" | cut -d'|' -f7)" = 8 ] || e2e_fail "the reader got no bar of 8 children: $(head -n 2 <<<"$dump")"
[ "$(sed -n 2p <<<"$dump" | cut -d'|' -f2)" = Velmora ] || e2e_fail "the reader got no names: $(head -n 2 <<<"$dump")"
expect_none_loaded "a reader's question"

# The first music probe: a file dropped on the playlist.
state=$(e2e_open_playlist) || e2e_die "no empty playlist window after a click on the music icon (saw: $state)"
read -r _ _ left top right bottom <<<"$state"
(cd "$tools" && timeout 60 wine "$E2E_PROBE" drop $(((left + right) / 2)) $(((top + bottom) / 2)) "$dir_win\\tone.wav") \
  >/dev/null 2>&1 || e2e_fail "the playlist did not take the drop"
state=$(e2e_wait_list '$1 == 1' 20000) || e2e_fail "the dropped file was not listed (saw: $state)"
expect_none_loaded "a music probe"

# Media Foundation: asked about what DirectShow finds no music in, such as
# a text file under a music file's name. Both refuse it: the unsupported
# file's message, and the playlist closes.
(cd "$tools" && timeout 60 wine "$E2E_PROBE" drop $(((left + right) / 2)) $(((top + bottom) / 2)) "$dir_win\\text.flac") \
  >/dev/null 2>&1 || e2e_fail "the playlist did not take the drop of the text file"
e2e_wait_named "MOON REEL" 20000
e2e_x key Return
e2e_wait_unnamed "MOON REEL"
grep -qi 'Loaded L"C:\\\\windows\\\\system32\\\\mfreadwrite\.dll"' "$E2E_WORK/$E2E_NAME/wine.log" ||
  e2e_fail "the text file's probe loaded no mfreadwrite.dll from the system: Media Foundation was never asked"
expect_none_loaded "a Media Foundation probe"

# The first password check: the lock opened with a record made here.
read -r x y _ _ < <(e2e_geometry "$E2E_BAR")
e2e_x mousemove $((x + 1 + 200)) $((y + 1 + 12)) click 1  # the keyhole icon
e2e_wait_named ZariVevo
sleep 0.7  # past the first tick, which takes the pointer
e2e_x type --delay 30 'Se7en'
e2e_x key Return
e2e_wait_unnamed ZariVevo
expect_none_loaded "the lock"

# The settings dialog makes a new record.
e2e_open_main_menu
e2e_x key s
e2e_wait_named 各種設定
e2e_x type --delay 30 'back 50on'
e2e_x key Tab
e2e_x type --delay 30 'back soon'
e2e_x key Tab Tab Tab Tab space  # OK is four steps past the message
e2e_wait_unnamed 各種設定
line1=$(head -n 1 "$E2E_DIR/Setting" 2>/dev/null | tr -d '\r')
if [[ $line1 != pbkdf2-sha256\$* ]] || [ "$line1" = "$record" ]; then
  e2e_fail "the dialog wrote no new password record: $line1"
fi
expect_none_loaded "the settings dialog"
e2e_exit_by_menu accesskey

expect_none_loaded "the exit"
e2e_log "the bar loaded none of the ${#planted[@]} planted copies"
