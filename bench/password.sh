#!/usr/bin/env bash
# The password check of the Windows build (bcrypt.dll's PBKDF2) under Wine
# beside the native build's OpenSSL, in one run: CheckPassword on a
# 600 000-iteration record (median of five) and PKCS5_PBKDF2_HMAC with the
# same count natively.
#   bench/password.sh
set -euo pipefail
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
win_exe=$root/build/win/bench/password_bench.exe
native_exe=$root/build/native/velmora_native_bench
for f in "$win_exe" "$native_exe"; do
  [ -x "$f" ] || { echo "password.sh: $f is missing: build both trees first" >&2; exit 1; }
done
if [ -z "${WINEPREFIX:-}" ]; then
  # shellcheck source=SCRIPTDIR/../scripts/wine-env.sh
  . "$root/scripts/wine-env.sh"
  velmora_prefix
fi
native_ms=$("$native_exe" --benchmark_filter=SystemPbkdf2 --benchmark_format=json 2>/dev/null |
  python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"]; print("%.1f" % b[0]["real_time"])')
wine_ms=$(timeout 120 wine "$win_exe" | tr -d '\r')
printf '%-60s %8s ms\n' "native OpenSSL, PKCS5_PBKDF2_HMAC 600000" "$native_ms" \
  "Windows build under Wine, bcrypt.dll, CheckPassword 600000" "$wine_ms"
printf '%-60s %8.2f\n' "ratio (Wine / native)" "$(awk -v a="$wine_ms" -v b="$native_ms" 'BEGIN { print a / b }')"
