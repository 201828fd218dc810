#!/usr/bin/env bash
# The release's readme conversion: UTF-8 source to code page 932 with CR LF;
# a character the code page cannot hold, CR line ends in the source or a
# readme that does not name the version stop it with the place, and leave
# no zip behind.
set -euo pipefail
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
packer="$here/../../scripts/release_zip.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A stand-in exe and TagLib prefix: the licences of the system's packages are real.
printf 'MZ' >"$work/velmora.exe"
mkdir -p "$work/taglib/share/licenses/taglib"
printf 'version=1.13-2+deb12u1\n' >"$work/taglib/.velmora-stamp"
printf 'MOZILLA PUBLIC LICENSE\n' >"$work/taglib/share/licenses/taglib/COPYING.MPL"

pack() { # readme-file; prints the packer's messages
  rm -f "$work/out.zip"
  python3 "$packer" --exe "$work/velmora.exe" --taglib "$work/taglib" --version 1.0.7 \
    --epoch 1766620800 --out "$work/out.zip" --readme "$1" 2>&1
}

# case | readme source (printf format) | expected message ("" = packs)
cases=(
  'fits|Velmora 1.0.7 の説明\n～「」①\n|'
  'wave_dash|Velmora 1.0.7\n1 行目\n2 行目〜\n|readme.txt:3:5: '"'〜'"' (U+301C) has no place in code page 932'
  'emoji|Velmora 1.0.7 🎵\n|readme.txt:1:15: '
  'crlf_source|Velmora 1.0.7\r\n|keep the source with LF line ends'
  'no_version|Velmora 1.0.6\n|does not mention version 1.0.7'
)
for row in "${cases[@]}"; do
  IFS='|' read -r name source want <<<"$row"
  # shellcheck disable=SC2059
  printf -- "$source" >"$work/readme.txt"
  if out=$(pack "$work/readme.txt"); then
    [ -z "$want" ] || fail "$name: packed, expected a stop with '$want'"
    [ -f "$work/out.zip" ] || fail "$name: no zip"
    continue
  fi
  [ -n "$want" ] || { fail "$name: stopped: $out"; continue; }
  [[ $out == *"$want"* ]] || fail "$name: said '$out', expected '$want'"
  [ ! -e "$work/out.zip" ] && [ ! -e "$work/out.zip.tmp" ] || fail "$name: left a zip behind"
done

# What a good source becomes: code page 932, every line ended by CR LF.
printf 'Velmora 1.0.7\n～です\n\n最後\n' >"$work/readme.txt"
pack "$work/readme.txt" >/dev/null || fail "the good readme did not pack"
python3 - "$work/out.zip" <<'PY' || fail "the packed readme (above)"
import sys, zipfile
raw = zipfile.ZipFile(sys.argv[1]).read("velmora-1.0.7/readme.txt")
want = "Velmora 1.0.7\r\n～です\r\n\r\n最後\r\n".encode("cp932")
if raw != want:
    sys.exit(f"readme.txt holds {raw!r}, expected {want!r}")
PY
[ "$failures" = 0 ] && echo "release readme: all cases passed"

# The readme's quotes: what it puts in 「」 is what the program shows, read
# from the program's own sources. First the reader of those sources, on a
# source of its own; then the real readme against the real program.
quotes="$here/readme_quotes.py"
mkdir -p "$work/src/room"
cat >"$work/src/room/fixture_win.cpp" <<'CPP'
// "コメントの中だけ"
/* "囲みコメントの中だけ" */
constexpr Row kRows[] = {{"mnuOpen", "項目を開く(&O)"}, {"mnuRd", "R&&D の窓"}};
const wchar_t* kJoined = L"前半"
                         L"後半";
const char* kLines = u8"一行目です。\n二行目です。";
char quote = '"';
const char* kAfter = "引用符の後";
const char* kEscaped = "「\"」を含む";
CPP
# case | readme source (printf format) | sources read | expected message ("" = passes)
quote_cases=(
  'access_key|「項目を開く」を選びます\n|fixture|'
  'double_ampersand|「R&D の窓」\n|fixture|'
  'adjacent_literals|「前半後半」\n|fixture|'
  'line_of_a_text|「二行目です。」\n|fixture|'
  'after_a_quote_character|「引用符の後」\n|fixture|'
  'two_on_a_line|「項目を開く」と「前半後半」\n|fixture|'
  'comment|「コメントの中だけ」\n|fixture|「コメントの中だけ」 is not a text the program shows'
  'block_comment|「囲みコメントの中だけ」\n|fixture|「囲みコメントの中だけ」 is not a text the program shows'
  'part_of_a_caption|「項目」\n|fixture|「項目」 is not a text the program shows'
  'second_on_a_line|「項目を開く」と「前半」\n|fixture|「前半」 is not a text the program shows'
  'broken_across_lines|一つ目は「項目を\n開く」です\n|fixture|readme.txt:1: a quote broken across lines'
  'stray_close|開く」です\n|fixture|readme.txt:1: a 」 with no 「'
  'menu_caption|「日時と時刻のプロパティ」\n|program|'
  'near_miss|「日付と時刻のプロパティ」\n|program|「日付と時刻のプロパティ」 is not a text the program shows'
)
for row in "${quote_cases[@]}"; do
  IFS='|' read -r name source sources want <<<"$row"
  # shellcheck disable=SC2059
  printf -- "$source" >"$work/readme.txt"
  folder="$work/src"
  [ "$sources" = program ] && folder="$here/../../src"
  if out=$(python3 "$quotes" "$work/readme.txt" "$folder" 2>&1); then
    [ -z "$want" ] || fail "quotes $name: passed, expected '$want'"
  else
    [ -n "$want" ] || { fail "quotes $name: $out"; continue; }
    [[ $out == *"$want"* ]] || fail "quotes $name: said '$out', expected '$want'"
  fi
done
out=$(python3 "$quotes" "$here/../../dist/readme.txt" "$here/../../src" 2>&1) ||
  fail "dist/readme.txt quotes what the program does not show:
$out"
[ "$failures" = 0 ] && echo "release readme quotes: all cases passed"
