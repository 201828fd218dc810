#!/usr/bin/env bash
# scripts/size-by-library.py on small maps of both linkers: each input
# section goes to the library it came from (lld names only the archive
# member, and puts the code it optimised at the link into one object), and
# nothing outside the image (.bss) counts.
set -euo pipefail
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
script="$here/../../scripts/size-by-library.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cat >"$work/lld.map" <<'MAP'
Address  Size     Align Out     In      Symbol
00001000 00000300  4096 .text
00001000 00000030    16         /usr/x86_64-w64-mingw32/lib/crt2u.o:(.text)
00001000 00000000     0                 __tmainCRTStartup
00001030 00000020    16         locale-inst.o:(.text$_ZNKSt10moneypunctIcLb0EE16do_decimal_pointEv)
00001050 00000040     1         velmora.exe.lto.obj:(.text$_ZN6TagLib6StringC2Ev)
00001090 00000050     1         velmora.exe.lto.obj:(.text$wWinMain)
000010e0 00000008     4         libkernel32s01409.o:(.text)
000010e0 00000000     0                 Sleep
000010e8 00000010    16         inflate.o:(.text)
00001100 00000060    16         tag.cpp.obj:(.text)
00001100 00000000     0                 TagLib::Tag::Tag()
00001160 00000070    16         form1_win.cpp.obj:(.text$_ZN7velmora5Form1C2Ev)
00001160 00000000     0                 velmora::Form1::Form1()
000011d0 00000004    16         lib64_libmingwex_a-mingw_pformat.o:(.text)
00002000 00000200     4 .bss
00002000 00000200     4         velmora.exe.lto.obj:(.bss)
00003000 00000100     4 .rsrc
00003000 00000100     4         velmora.rc.res:(.rsrc)
MAP

cat >"$work/gnu.map" <<'MAP'
Archive member included to satisfy reference by file (symbol)

Linker script and memory map

 .text          0x0000000140001000      0x1a4 /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++.a(locale-inst.o)
 .text$_ZN7velmora5Form1C2Ev
                0x00000001400011a4       0x10 libvelmora_win.a(form1_win.cpp.obj)
 .text          0x00000001400011b4       0x20 /cache/taglib/lib/libtag.a(tag.cpp.obj)
 .bss           0x0000000140002000      0x100 libvelmora_win.a(form1_win.cpp.obj)
MAP

# map|library|bytes wanted (in the table's spaced form)
cases=(
  "lld|libstdc++|32"
  "lld|TagLib|160"
  "lld|program|192"
  "lld|C runtime (mingw-w64, libgcc, winpthread)|52"
  "lld|zlib|16"
  "lld|system imports and the rest|8"
  "lld|resources (pictures, icons, version)|256"
  "lld|all sections|716"
  "gnu|libstdc++|420"
  "gnu|program|16"
  "gnu|TagLib|32"
  "gnu|all sections|468"
)
for c in "${cases[@]}"; do
  IFS='|' read -r map library want <<<"$c"
  out=$(timeout 60 python3 "$script" "$work/$map.map") || { fail "$map map: the script failed"; continue; }
  got=$(awk -F' \\| ' -v lib="$library" '{ sub(/^\| /, "", $1) } $1 == lib { print $2 }' <<<"$out")
  [ "$got" = "$want" ] || fail "$map map, $library: '$got' bytes, expected $want"$'\n'"$out"
done

[[ $failures -eq 0 ]] || exit 1
echo "ok: both linkers' maps are counted by library"
