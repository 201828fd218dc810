#!/usr/bin/env bash
# The pictures the build draws: each written with a palette shows the very
# pixels of its 24-bit form, top row first, in the same colours, and is
# smaller; the big backdrops are among them.
set -euo pipefail
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
exec python3 - "$here/../../art" <<'PY'
import os, struct, sys, tempfile
sys.path.insert(0, sys.argv[1])
import make_art

def pixels(data):
    """Top-down rows of (b, g, r) from an uncompressed 8- or 24-bit BMP."""
    off, = struct.unpack_from("<I", data, 10)
    size, w, h, _, bits, comp = struct.unpack_from("<IiiHHI", data, 14)
    assert comp == 0 and bits in (8, 24), (bits, comp)
    used, = struct.unpack_from("<I", data, 46)
    table = data[14 + size:off]
    colours = [table[i:i + 3] for i in range(0, 4 * (used or 256), 4)]
    stride = ((w * bits // 8) + 3) & ~3
    rows = []
    for y in range(h):
        row = data[off + y * stride:off + y * stride + stride]
        if bits == 8:
            rows.append([colours[row[x]] for x in range(w)])
        else:
            rows.append([row[3 * x:3 * x + 3] for x in range(w)])
    return rows[::-1], bits

def draw(palettes):
    make_art.PALETTES = palettes
    out = tempfile.mkdtemp()
    make_art.main(["make_art.py", out])
    return {n: open(os.path.join(out, n), "rb").read() for n in os.listdir(out) if n.endswith(".bmp")}

plain, packed = draw(False), draw(True)
failures = []
for name, data in sorted(packed.items()):
    got, bits = pixels(data)
    want, _ = pixels(plain[name])
    if got != want:
        failures.append(f"{name}: its {bits}-bit pixels differ from the 24-bit picture")
    if bits == 8 and len(data) >= len(plain[name]):
        failures.append(f"{name}: {len(data)} bytes with a palette, {len(plain[name])} without")
for name in ("band.bmp", "lock_background.bmp", "playlist_title.bmp"):
    if pixels(packed[name])[1] != 8:
        failures.append(f"{name} is not written with a palette")
for f in failures:
    print("FAIL:", f, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
