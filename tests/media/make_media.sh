#!/usr/bin/env bash
# Writes the small media files the player tests open into the folder given
# as the only argument: short tones in several formats, with and without
# tags, a Shift-JIS tag the way old Japanese taggers wrote it, and files that
# are not music. Same inputs, same bytes: no dates or random serials.
set -euo pipefail
# The tag tools convert their arguments from the locale; C.UTF-8 is always
# there, whatever the caller has (often nothing, i.e. ASCII).
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH
out=${1:?usage: make_media.sh OUTPUT_DIR}
mkdir -p "$out"
cd "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# 1.5 s of a 440 Hz tone, mono 16-bit 22.05 kHz; everything else derives from it.
sox -q -D -n -r 22050 -c 1 -b 16 "$tmp/tone.wav" synth 1.5 sine 440 vol 0.5
cp "$tmp/tone.wav" tone.wav
cp "$tmp/tone.wav" "日本語の曲.wav"
lame --silent -b 64 -m m "$tmp/tone.wav" "$tmp/bare.mp3"

# ID3v2 tags are built byte by byte: titled.mp3 carries Unicode frames of
# ID3v2.4 (title UTF-16 with BOM, artist UTF-8); sjis.mp3 an ID3v2.3 tag whose
# frames say Latin-1 but hold Shift-JIS; v1sjis.mp3 only an ID3v1 tag in
# Shift-JIS.
python3 - "$tmp/bare.mp3" <<'PY'
import struct, sys
bare = open(sys.argv[1], 'rb').read()

def synchsafe(n):
    return bytes([(n >> 21) & 0x7f, (n >> 14) & 0x7f, (n >> 7) & 0x7f, n & 0x7f])

def id3v2(version, frames):
    body = b''
    for fid, payload in frames:
        size = synchsafe(len(payload)) if version == 4 else struct.pack('>I', len(payload))
        body += fid.encode('ascii') + size + b'\0\0' + payload
    return b'ID3' + bytes([version, 0, 0]) + synchsafe(len(body)) + body

def id3v1(title, artist):
    field = lambda b, n: b[:n].ljust(n, b'\0')
    return (b'TAG' + field(title, 30) + field(artist, 30) + field(b'', 30) + field(b'', 4)
            + field(b'', 30) + bytes([255]))

utf16 = lambda s: b'\x01' + b'\xff\xfe' + s.encode('utf-16-le')
utf8 = lambda s: b'\x03' + s.encode('utf-8')
sjis_as_latin1 = lambda s: b'\x00' + s.encode('cp932')

open('titled.mp3', 'wb').write(
    id3v2(4, [('TIT2', utf16('テスト曲')), ('TPE1', utf8('作曲者'))]) + bare)
open('sjis.mp3', 'wb').write(
    id3v2(3, [('TIT2', sjis_as_latin1('日本語タイトル')), ('TPE1', sjis_as_latin1('歌手'))]) + bare)
open('v1sjis.mp3', 'wb').write(bare + id3v1('古い曲'.encode('cp932'), '昔の歌手'.encode('cp932')))
PY

cp "$tmp/bare.mp3" titleonly.mp3
id3v2 -2 -t "Morning Walk" titleonly.mp3 >/dev/null
# Written raw: these bytes are UTF-8 whatever the locale.
oggenc -Q --serial 1 -o authoronly.ogg "$tmp/tone.wav"
vorbiscomment -R -w -t "ARTIST=作曲者だけ" authoronly.ogg
flac -s -f -o plain.flac "$tmp/tone.wav"

printf 'This is a text file, not music.\r\n' > notmusic.mp3
printf 'This is a text file, not music.\r\n' > notmusic.flac

# What a stock Windows plays only through Media Foundation: MPEG-4 audio
# with AAC and with ALAC, raw ADTS AAC. The muxer stamps the time of making
# into the MP4 headers (zeroed below, so the same inputs give the same bytes)
# and files the tags under the track, where tag readers do not look.
encode() {
  gst-launch-1.0 -q filesrc location="$tmp/tone.wav" ! wavparse ! audioconvert ! "$@"
}
encode avenc_aac ! taginject tags='title="AACの曲",artist="歌手"' ! mp4mux ! filesink location=aac.m4a
encode avenc_alac ! taginject tags='title="ALACの曲"' ! mp4mux ! filesink location=alac.m4a
encode avenc_aac ! aacparse ! audio/mpeg,stream-format=adts ! filesink location=adts.aac
# Three seconds at 8 kHz, long enough to tell real time from a player that
# runs fast, for the end-to-end play through Media Foundation.
sox -q -D -n -r 8000 -c 1 -b 16 "$tmp/long.wav" synth 3 sine 330 vol 0.5
flac -s -f -o long.flac "$tmp/long.wav"
metaflac --set-tag="TITLE=長い曲" --set-tag="ARTIST=FLAC" long.flac
gst-launch-1.0 -q filesrc location="$tmp/long.wav" ! wavparse ! audioconvert ! avenc_aac ! \
  taginject tags='title="長いAAC"' ! mp4mux ! filesink location=long.m4a
python3 - aac.m4a alac.m4a long.m4a <<'PY'
import struct, sys

def boxes(data):
    at = 0
    while at + 8 <= len(data):
        size, kind = struct.unpack('>I4s', data[at:at + 8])
        if size < 8:
            raise SystemExit('unexpected MP4 box size')
        yield kind, data[at + 8:at + size]
        at += size

def box(kind, body):
    return struct.pack('>I4s', 8 + len(body), kind) + body

def zeroed(kind, body):
    if kind in (b'mvhd', b'tkhd', b'mdhd'):
        width = 8 if body[0] == 1 else 4
        body = body[:4] + bytes(2 * width) + body[4 + 2 * width:]
    return body

def fix_moov(moov):
    out, tags = b'', None
    for kind, body in boxes(moov):
        if kind == b'trak':
            trak = b''
            for k, b in boxes(body):
                if k == b'udta':
                    tags = b  # the muxer files the tags under the track
                elif k == b'mdia':
                    trak += box(k, b''.join(box(k2, zeroed(k2, b2)) for k2, b2 in boxes(b)))
                else:
                    trak += box(k, zeroed(k, b))
            out += box(kind, trak)
        elif kind != b'udta':
            out += box(kind, zeroed(kind, body))
    # Readers look for them in the movie's own user data.
    return out + (box(b'udta', tags) if tags is not None else b'')

for name in sys.argv[1:]:
    data = open(name, 'rb').read()
    kinds = [k for k, _ in boxes(data)]
    if kinds[-1] != b'moov':
        raise SystemExit(name + ': the movie box is not last')  # chunk offsets would move
    out = b''.join(box(k, fix_moov(b) if k == b'moov' else b) for k, b in boxes(data))
    open(name, 'wb').write(out)
PY
: > empty.mp3
convert -size 16x16 xc:'#3366cc' -strip -define png:exclude-chunks=date,time PNG24:picture.png
# A picture under a music file's name: the MPEG splitter finds a few
# milliseconds of "audio" in it.
cp picture.png picture.mp3
# A film: a second of 16 x 16 frames with a tone beside them, uncompressed AVI.
python3 - film.avi <<'PY'
import math, struct, sys
def chunk(fcc, data):
    return fcc + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')
def lst(kind, body):
    return chunk(b'LIST', kind + body)
W = H = 16; frames = fps = 10; rate = 8000
frame = bytes([0x33, 0x66, 0xcc]) * (W * H)
per = rate * 2 // fps
pcm = b''.join(struct.pack('<h', int(8000 * math.sin(2 * math.pi * 440 * i / rate))) for i in range(rate))
avih = struct.pack('<10I4I', 1000000 // fps, len(frame) * fps + rate * 2, 0, 0x10, frames, 0, 2, len(frame), W, H, 0, 0, 0, 0)
strh = lambda kind, handler, scale, rate_, length, size, sample, rect: (
    kind + handler + struct.pack('<IHHIIIIIIiI4h', 0, 0, 0, 0, scale, rate_, 0, length, size, -1, sample, *rect))
video = lst(b'strl', chunk(b'strh', strh(b'vids', b'DIB ', 1, fps, frames, len(frame), 0, (0, 0, W, H))) +
            chunk(b'strf', struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, len(frame), 0, 0, 0, 0)))
audio = lst(b'strl', chunk(b'strh', strh(b'auds', b'\0\0\0\0', 2, rate * 2, rate, per, 2, (0, 0, 0, 0))) +
            chunk(b'strf', struct.pack('<HHIIHHH', 1, 1, rate, rate * 2, 2, 16, 0)))
movi = b''; idx = b''
for f in range(frames):
    for fcc, data in ((b'00db', frame), (b'01wb', pcm[f * per:(f + 1) * per])):
        idx += fcc + struct.pack('<III', 0x10, 4 + len(movi), len(data))
        movi += chunk(fcc, data)
body = b'AVI ' + lst(b'hdrl', chunk(b'avih', avih) + video + audio) + lst(b'movi', movi) + chunk(b'idx1', idx)
open(sys.argv[1], 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)
PY
