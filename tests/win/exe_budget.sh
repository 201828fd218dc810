#!/usr/bin/env bash
# The stripped velmora.exe stays within 1.5 MiB, takes its password crypto from
# the system (bcrypt.dll, imported as the exe loads or on first use), loads
# OLE, the shell, the common controls and the accessibility library only on
# first use, and carries no crypto library of its own.
#   tests/win/exe_budget.sh velmora.exe
set -euo pipefail
exe=${1:?usage: exe_budget.sh velmora.exe}
limit=1572864
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

size=$(stat -c %s "$exe")
[ "$size" -le "$limit" ] || fail "$exe is $size bytes, over $limit"
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
# The import table names the DLLs loaded with the exe; a DLL loaded on first
# use leaves its name and functions as the text of its delay-load stubs.
texts=$(strings -a "$exe")
bcrypt="with the exe"
if ! grep -qx 'bcrypt.dll' <<<"$imports"; then
  bcrypt="on first use"
  grep -qx 'bcrypt.dll' <<<"$texts" && grep -qx 'BCryptDeriveKeyPBKDF2' <<<"$texts" ||
    fail "bcrypt.dll is not among the imports: $(echo $imports)"
fi
# What loads on first use must not come with the exe by one function
# imported the usual way: under Wine each costs start-up time and memory.
for dll in ole32.dll oleaut32.dll shell32.dll comctl32.dll oleacc.dll; do
  if grep -qx "$dll" <<<"$imports"; then
    fail "$dll is loaded with the exe: $(x86_64-w64-mingw32-objdump -p "$exe" |
      sed -n "/DLL Name: $dll/I,/^\$/p" | awk 'NR > 2 && NF >= 3 { print $3 }' | tr '\n' ' ')"
  fi
done
# Names that even the most trimmed static libcrypto keeps in its tables.
if grep -Eq 'sha256WithRSAEncryption|pbkdf2_derive|AES-[0-9]+-CBC' <<<"$texts"; then
  fail "$exe carries libcrypto"
fi
echo "$exe: $size bytes (limit $limit); imports $(echo $imports) with the exe, bcrypt.dll $bcrypt"
[ "$failures" = 0 ]
