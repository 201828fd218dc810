#!/usr/bin/env python3
"""Draw Velmora's pictures, pointers and program icon.

Usage: make_art.py OUTDIR

Everything is drawn by code so the repository holds no binary images; the
build runs this script and hands the files to windres. Only the standard
library is used, and the output is byte-for-byte the same on every run.
"""

import math
import os
import struct
import sys

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
ACCENT = (55, 125, 255)  # the blue of the seek bar's filled part


# ---------------------------------------------------------------- helpers

def clamp8(v):
    return max(0, min(255, int(round(v))))


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def ramp(stops, t):
    """Colour at t in [0, 1] along (position, colour) stops."""
    t = max(0.0, min(1.0, t))
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return lerp(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0.0)
    return stops[-1][1]


def smooth(t):
    return t * t * (3.0 - 2.0 * t)


# Shaded blue of the bar: light sky at the top, deep navy at the bottom.
BAND_STOPS = [
    (0.00, (122, 178, 255)),
    (0.45, (48, 112, 232)),
    (1.00, (6, 28, 92)),
]


def band_colour(t):
    return ramp(BAND_STOPS, smooth(t) * 0.35 + t * 0.65)


# ------------------------------------------------------------ file writers

def bgr(c):
    return bytes((clamp8(c[2]), clamp8(c[1]), clamp8(c[0])))


# Off only to compare the two forms of a picture.
PALETTES = True


def bmp24(w, h, pixel=None, row_colours=None):
    """The picture as a BMP; pixel(x, y) gives (r, g, b) with y = 0 the top
    row, or row_colours gives one colour per row for an image with uniform
    rows. A picture of at most 256 colours that comes out smaller with a
    palette is written with one, 8 bits a pixel: the same pixels, a third of
    the bytes in the exe."""
    rows = []
    for y in range(h - 1, -1, -1):  # stored bottom-up
        if row_colours is not None:
            rows.append([bgr(row_colours[y])] * w)
        else:
            rows.append([bgr(pixel(x, y)) for x in range(w)])
    palette = sorted(set(c for row in rows for c in row))
    stride24 = (w * 3 + 3) & ~3
    stride8 = (w + 3) & ~3
    if PALETTES and len(palette) <= 256 and 4 * len(palette) + stride8 * h < stride24 * h:
        index = {c: i for i, c in enumerate(palette)}
        pad = b"\0" * (stride8 - w)
        data = b"".join(bytes(index[c] for c in row) + pad for row in rows)
        colours = b"".join(c + b"\0" for c in palette)
        bits, used = 8, len(palette)
    else:
        pad = b"\0" * (stride24 - w * 3)
        data = b"".join(b"".join(row) + pad for row in rows)
        colours = b""
        bits, used = 24, 0
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(data),
                       2835, 2835, used, used)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(colours) + len(data),
                       0, 0, 14 + len(info) + len(colours))
    return head + info + colours + data


def bit_plane(w, h, on):
    """1-bpp rows, bottom-up, 32-bit aligned, bit set where on(x, y)."""
    stride = ((w + 31) // 32) * 4
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if on(x, y):
                row[x >> 3] |= 0x80 >> (x & 7)
        out += row
    return bytes(out)


def cursor_1bpp(art, hot):
    """Classic monochrome .cur from 32 x 32 art: 'B' black, 'W' white,
    anything else transparent."""
    size = 32
    assert len(art) <= size and all(len(line) <= size for line in art)
    rows = [line.ljust(size, ".") for line in art]
    rows += ["." * size] * (size - len(rows))
    assert rows[hot[1]][hot[0]] == "B", "hot spot must be on the outline"

    def at(x, y):
        return rows[y][x]

    # palette index 1 (white) where drawn white; AND bit set where clear
    xor = bit_plane(size, size, lambda x, y: at(x, y) == "W")
    msk = bit_plane(size, size, lambda x, y: at(x, y) not in "BW")
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0,
                       len(xor) + len(msk), 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = info + palette + xor + msk
    head = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hot[0], hot[1],
                        len(image), 6 + 16)
    return head + entry + image


def icon_32bpp(images):
    """.ico from [(size, rgba(x, y))], each a 32-bit BGRA image with mask."""
    blobs = []
    for size, rgba in images:
        px = bytearray()
        for y in range(size - 1, -1, -1):
            for x in range(size):
                r, g, b, a = rgba(x, y)
                px += bytes((clamp8(b), clamp8(g), clamp8(r), clamp8(a)))
        msk = bit_plane(size, size, lambda x, y: rgba(x, y)[3] == 0)
        info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                           len(px) + len(msk), 0, 0, 0, 0)
        blobs.append((size, info + bytes(px) + msk))
    head = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    entries = b""
    for size, blob in blobs:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0,
                               1, 32, len(blob), offset)
        offset += len(blob)
    return head + entries + b"".join(blob for _, blob in blobs)


# -------------------------------------------------------- vector drawing

def polygon(pts):
    """inside(x, y) test for a simple polygon, with a bounding-box
    early out since most samples miss it."""
    x0 = min(p[0] for p in pts)
    x1 = max(p[0] for p in pts)
    y0 = min(p[1] for p in pts)
    y1 = max(p[1] for p in pts)

    def inside(x, y):
        return x0 <= x <= x1 and y0 <= y <= y1 and in_polygon(pts, x, y)
    return inside


def in_polygon(pts, x, y):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def render(w, h, layers, ss=4):
    """Supersample layers [(inside(x, y), colour(x, y))], last on top.

    Returns rgba(x, y) with straight (not premultiplied) colour, where
    alpha is the share of samples that hit any layer."""
    img = []
    n = ss * ss
    for py in range(h):
        row = []
        for px in range(w):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(ss):
                y = py + (sy + 0.5) / ss
                for sx in range(ss):
                    x = px + (sx + 0.5) / ss
                    for inside, colour in reversed(layers):
                        if inside(x, y):
                            c = colour(x, y)
                            acc[0] += c[0]
                            acc[1] += c[1]
                            acc[2] += c[2]
                            hits += 1
                            break
            if hits:
                row.append((acc[0] / hits, acc[1] / hits, acc[2] / hits,
                            255.0 * hits / n))
            else:
                row.append((0.0, 0.0, 0.0, 0.0))
        img.append(row)
    return lambda x, y: img[y][x]


def over(rgba, bg):
    def pixel(x, y):
        r, g, b, a = rgba(x, y)
        return lerp(bg, (r, g, b), a / 255.0)
    return pixel


# ------------------------------------------------------------------ logo

# The V on a 24-unit grid, scaled for every size but the smallest, which
# gets its own outline so that the notch and both arms stay a pixel apart.
V_24 = [(4.6, 5.0), (10.0, 5.0), (12.0, 12.6), (14.0, 5.0), (19.4, 5.0),
        (13.6, 19.6), (10.4, 19.6)]
LOGO_16 = [
    ".....RRRRRR.....",
    "...RR------RR...",
    "..R----------R..",
    ".R-VVVV--VVVV-R.",
    ".R-VVVV--VVVV-R.",
    "R--aVVV--VVVa--R",
    "R---VVV--VVV---R",
    "R---aVV--VVa---R",
    "R----VVaaVV----R",
    "R----VVVVVV----R",
    "R----aVVVVa----R",
    ".R----VVVV----R.",
    ".R----aVVa----R.",
    "..R----------R..",
    "...RR------RR...",
    ".....RRRRRR.....",
]


def v_colour_at(t):
    return ramp([(0.0, (178, 216, 255)), (0.5, (72, 140, 255)),
                 (1.0, (18, 64, 196))], t)


def ring_colour_at(t):
    return ramp([(0.0, (96, 156, 255)), (1.0, (20, 58, 160))], t)


def logo_16():
    """Hand-set 16 px mark: scaled down, the ring and the V run together."""
    assert len(LOGO_16) == 16 and all(len(r) == 16 for r in LOGO_16)

    def rgba(x, y):
        ch = LOGO_16[y][x]
        if ch == ".":
            return (0, 0, 0, 0)
        if ch == "R":
            return ring_colour_at(y / 15.0) + (255,)
        if ch == "-":
            return BLACK + (255,)
        v = v_colour_at((y - 3) / 9.0)
        return (lerp(BLACK, v, 0.5) if ch == "a" else v) + (255,)
    return rgba


def logo_layers(size, backdrop):
    """The Velmora mark: a bold blue V inside a thin ring."""
    c = size / 2.0
    s = size / 24.0
    v = [(x * s, y * s) for x, y in V_24]
    ring_out, ring_w = 11.6 * s, max(1.0, 1.1 * s)
    ring_in = ring_out - ring_w
    top = min(y for _, y in v)
    bottom = max(y for _, y in v)

    def v_colour(x, y):
        return v_colour_at((y - top) / (bottom - top))

    def ring(x, y):
        d = math.hypot(x - c, y - c)
        return ring_in <= d <= ring_out

    def ring_colour(x, y):
        return ring_colour_at((y - (c - ring_out)) / (2 * ring_out))

    layers = []
    if backdrop:
        layers.append((lambda x, y: math.hypot(x - c, y - c) <= ring_out,
                       lambda x, y: BLACK))
    layers.append((ring, ring_colour))
    layers.append((polygon(v), v_colour))
    return layers


def logo_bmp():
    rgba = render(24, 24, logo_layers(24, False), ss=6)
    return bmp24(24, 24, over(rgba, BLACK))


def icon_file():
    images = [(16, logo_16())]
    for size, ss in ((32, 4), (48, 3)):
        images.append((size, render(size, size, logo_layers(size, True), ss)))
    return icon_32bpp(images)


# ------------------------------------------------------------ bands

def band_bmp():
    w, h = 647, 43
    colours = [band_colour(y / (h - 1)) for y in range(h)]
    return bmp24(w, h, row_colours=colours)


FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "G": [".###.", "#...#", "#....", "#..##", "#...#", "#...#", ".####"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    # M is drawn bold already: doubling its diagonals would fill it in
    "M": ["##...##", "###.###", "##.#.##", "##.#.##", "##...##", "##...##",
          "##...##"],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "S": [".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    " ": ["..", "..", "..", "..", "..", "..", ".."],
}


PRE_BOLD = {"M"}


def text_pixels(text, x0, y0):
    """Set of lit pixels for text in the 5 x 7 font, made bold by doubling
    each stroke one pixel to the right."""
    lit = set()
    x = x0
    for ch in text:
        glyph = FONT[ch]
        double = ch not in PRE_BOLD
        for gy, line in enumerate(glyph):
            for gx, cell in enumerate(line):
                if cell == "#":
                    lit.add((x + gx, y0 + gy))
                    if double:
                        lit.add((x + gx + 1, y0 + gy))
        x += len(glyph[0]) + (2 if double else 1)
    return lit


def playlist_title_bmp():
    w, h = 303, 21
    colours = [band_colour(0.05 + 0.9 * y / (h - 1)) for y in range(h)]
    # The window shows the strip from x = 16 on (it starts left of the client area).
    text = text_pixels("BGM PLAYLIST", 16 + 7, 7)
    shadow = {(x + 1, y + 1) for x, y in text}

    def pixel(x, y):
        if (x, y) in text:
            return WHITE
        if (x, y) in shadow:
            return lerp(colours[y], (0, 12, 48), 0.7)
        return colours[y]
    return bmp24(w, h, pixel)


# ------------------------------------------------------- 17 x 16 icons

def pixel_art(art, palette, bg):
    """Icon from character art; palette values are colours or
    colour(x, y) functions; a (colour, alpha) pair blends over bg."""
    def pixel(x, y):
        ch = art[y][x]
        if ch == ".":
            return bg
        c = palette[ch]
        if callable(c):
            c = c(x, y)
        if len(c) == 2:
            return lerp(bg, c[0], c[1])
        return c
    for line in art:
        assert len(line) == 17, line
    assert len(art) == 16
    return bmp24(17, 16, pixel)


FRAME = (214, 222, 236)

MONITOR = [
    ".................",
    ".FFFFFFFFFFFFFFF.",
    ".FsssssssssssssF.",
    ".FsssssssssssssF.",
    ".FsssssssssssssF.",
    ".FsssssssssssssF.",
    ".FsssssssssssssF.",
    ".FsssssssssssssF.",
    ".FsssssssssssssF.",
    ".FsssssssssssssF.",
    ".FFFFFFFFFFFFFFF.",
    ".FFFFFFFFFFFFFFF.",
    ".......FFF.......",
    ".......FFF.......",
    "....FFFFFFFFF....",
    ".................",
]


def screen_colour(x, y):
    c = band_colour((y - 2) / 7.0)
    # a soft diagonal sheen across the glass
    if 4 <= x + y <= 5 or x + y == 7:
        c = lerp(c, WHITE, 0.3)
    return c


def screensaver_bmp():
    return pixel_art(MONITOR, {"F": FRAME, "s": screen_colour}, BLACK)


KEYHOLE = [
    "....qPPPPPPPq....",
    "...PP.......PP...",
    "..qP...aKa...Pq..",
    "..P...KKKKK...P..",
    "..P..aKKKKKa..P..",
    "..P..KKKKKKK..P..",
    "..P..aKKKKKa..P..",
    "..P...KKKKK...P..",
    "..P....KKK....P..",
    "..P....KKK....P..",
    "..P...aKKKa...P..",
    "..P...KKKKK...P..",
    "..P...KKKKK...P..",
    "..qP.........Pq..",
    "...PP.......PP...",
    "....qPPPPPPPq....",
]


def lock_bmp():
    # a white keyhole on a blue escutcheon outline, so it reads as a lock
    plate = (86, 146, 255)
    palette = {"K": WHITE, "a": (WHITE, 0.5), "P": plate, "q": (plate, 0.5)}
    return pixel_art(KEYHOLE, palette, BLACK)


DOCUMENT = [
    "..PPPPPPPP.......",
    "..PPPPPPPPdf.....",
    "..PPPPPPPPdff....",
    "..PPPPPPPPdfff...",
    "..PPPPPPPPddddd..",
    "..PPPPPPPPPPPPP..",
    "..PPLLLLLLLLLPP..",
    "..PPPPPPPPPPPPP..",
    "..PPLLLLLLLLLPP..",
    "..PPPPPPPPPPPPP..",
    "..PPLLLLLLLLLPP..",
    "..PPPPPPPPPPPPP..",
    "..PPLLLLLLPPPPP..",
    "..PPPPPPPPPPPPP..",
    "..PPPPPPPPPPPPP..",
    ".................",
]


def clip_bmp():
    palette = {
        "P": (236, 241, 250),
        "f": (170, 188, 220),
        "d": (120, 140, 180),
        "L": (48, 104, 214),
    }
    return pixel_art(DOCUMENT, palette, BLACK)


NOTE = [
    "........NN.......",
    "........NNN......",
    "........NNNN.....",
    "........NNaNN....",
    "........NN.aNN...",
    "........NN..aNN..",
    "........NN...aN..",
    "........NN....N..",
    "........NN...aN..",
    "........NN...a...",
    "......aNNN.......",
    "....aNNNNN.......",
    "...NNNNNNN.......",
    "...NNNNNNa.......",
    "....aNNa.........",
    ".................",
]


def note_bmp(bg, fg):
    return pixel_art(NOTE, {"N": fg, "a": (fg, 0.45)}, bg)


# ------------------------------------------------------------ lock window

def lock_background_bmp():
    """The lock window's 417 x 62 backdrop: black, a deep blue glow behind
    the emblem at the left, and a thin rule above the status line that
    fades out at both ends. Dark enough for white text anywhere."""
    w, h = 417, 62
    glow_x, glow_y = 16.0, 16.0
    rule_y = 45

    def pixel(x, y):
        d = math.hypot((x - glow_x) / 1.6, y - glow_y)
        c = lerp(BLACK, (10, 30, 84), max(0.0, 1.0 - d / 70.0) ** 2)
        # a faint wash from the top, so the strip reads as lit from above
        c = lerp(c, (6, 16, 44), 0.5 * max(0.0, 1.0 - y / 30.0))
        # even levels only: the eye cannot tell, and the glow then fits
        # a palette of 256 colours, a third of the size
        c = tuple(2 * round(v / 2) for v in c)
        if y == rule_y:
            t = x / (w - 1.0)
            fade = smooth(min(1.0, t * 4.0)) * smooth(min(1.0, (1.0 - t) * 4.0))
            c = lerp(c, (48, 112, 232), 0.75 * fade)
        return c
    return bmp24(w, h, pixel)


def lock_emblem_bmp():
    """The lock's emblem, 24 x 24: a padlock with a blue body, a pale
    shackle and a white keyhole, on black."""
    size = 24
    body = (4.0, 10.5, 20.0, 21.5)
    cx, arc_y, r_out, r_in = 12.0, 9.0, 6.2, 4.0

    def shackle(x, y):
        if y > body[1] + 0.5:
            return False
        if y <= arc_y:
            d = math.hypot(x - cx, y - arc_y)
            return r_in <= d <= r_out
        return r_in <= abs(x - cx) <= r_out

    def in_body(x, y):
        x0, y0, x1, y1 = body
        rr = 2.0
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        qx = min(max(x, x0 + rr), x1 - rr)
        qy = min(max(y, y0 + rr), y1 - rr)
        return math.hypot(x - qx, y - qy) <= rr

    def body_colour(x, y):
        return v_colour_at((y - body[1]) / (body[3] - body[1]))

    def shackle_colour(x, y):
        return lerp(FRAME, (150, 170, 205), max(0.0, (y - 3.0) / 8.0))

    def keyhole(x, y):
        return (math.hypot(x - cx, y - 14.4) <= 2.0
                or (abs(x - cx) <= 0.9 + (y - 14.6) * 0.12 and 14.6 <= y <= 19.0))

    layers = [(shackle, shackle_colour), (in_body, body_colour),
              (keyhole, lambda x, y: WHITE)]
    rgba = render(size, size, layers, ss=6)
    return bmp24(size, size, over(rgba, BLACK))


# -------------------------------------------------------------- pointers

HAND = [
    ".....BB",
    "....BWWB",
    "....BWWB",
    "....BWWB",
    "....BWWB",
    "....BWWBBB",
    "....BWWBWWBBB",
    "....BWWBWWBWWBBB",
    "....BWWBWWBWWBWWB",
    "....BWWBWWBWWBWWB",
    ".BB.BWWBWWBWWBWWB",
    "BWWBBWWWWWWWWWWWB",
    "BWWWBWWWWWWWWWWWB",
    ".BWWWWWWWWWWWWWWB",
    ".BWWWWWWWWWWWWWWB",
    "..BWWWWWWWWWWWWWB",
    "..BWWWWWWWWWWWWWB",
    "...BWWWWWWWWWWWB",
    "...BWWWWWWWWWWWB",
    "....BWWWWWWWWWB",
    "....BWWWWWWWWWB",
    "....BBBBBBBBBBB",
]

ARROW = [
    "B",
    "BB",
    "BWB",
    "BWWB",
    "BWWWB",
    "BWWWWB",
    "BWWWWWB",
    "BWWWWWWB",
    "BWWWWWWWB",
    "BWWWWWWWWB",
    "BWWWWWWWWWB",
    "BWWWWWWBBBBB",
    "BWWWBWWB",
    "BWWBBWWB",
    "BWB..BWWB",
    "BB...BWWB",
    "B.....BWWB",
    "......BWWB",
    ".......BB",
]


# ------------------------------------------------------------------ main

def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_art.py OUTDIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    files = {
        "logo.bmp": logo_bmp,
        "band.bmp": band_bmp,
        "screensaver.bmp": screensaver_bmp,
        "lock.bmp": lock_bmp,
        "clip.bmp": clip_bmp,
        "note_black.bmp": lambda: note_bmp(BLACK, WHITE),
        "note_blue.bmp": lambda: note_bmp(ACCENT, WHITE),
        "playlist_title.bmp": playlist_title_bmp,
        "lock_background.bmp": lock_background_bmp,
        "lock_emblem.bmp": lock_emblem_bmp,
        "hand.cur": lambda: cursor_1bpp(HAND, (5, 0)),
        "arrow.cur": lambda: cursor_1bpp(ARROW, (0, 0)),
        "velmora.ico": icon_file,
    }
    for name, make in files.items():
        data = make()
        # write beside the target and rename, so a failed run never
        # leaves a half-written file for windres to pick up
        path = os.path.join(out, name)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
