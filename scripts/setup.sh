#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages by name) and
# generates the Japanese locale the Wine runs use. Idempotent: a ready machine
# returns at once. Prints nothing on stdout.
set -euo pipefail
# The same tool output whatever the caller's locale (a bare machine sets
# none); C.UTF-8 always exists.
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
root=$(dirname "$here")
exec </dev/null
export DEBIAN_FRONTEND=noninteractive

packages=(
  # build
  cmake ninja-build g++ make python3 pkg-config dpkg-dev ca-certificates
  # native tests and benchmarks
  googletest libgtest-dev libbenchmark-dev libssl-dev
  # the wake-up count of bench/idle.sh
  strace
  # fuzz targets: clang's libFuzzer and sanitizers
  clang libclang-rt-14-dev
  # cross build
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  libz-mingw-w64-dev
  # the release build: clang on the same mingw-w64 runtime, lld links every exe,
  # llvm-dlltool makes the delay-load import libraries
  lld llvm
  # Wine, a virtual display, input and screenshots
  wine64 wine xvfb xauth xdotool imagemagick x11-utils xclip procps hyperfine
  # two monitors for Wine: the X.Org server with its dummy driver, laid out by xrandr
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  # Japanese text; Wine's own fonts (Marlett draws the caption buttons)
  locales fonts-ipafont-gothic fonts-noto-cjk fonts-wine
  # playback under Wine (DirectShow over GStreamer) and the test media
  gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav
  sox lame id3v2 vorbis-tools flac
  # MPEG-4 and ADTS test media (gst-launch-1.0 with the libav encoders)
  gstreamer1.0-tools
  # a private sound server with a null sink: Media Foundation under Wine
  # keeps real time only on PulseAudio
  pulseaudio pulseaudio-utils
  # the release zip's test unpacks it as a user would; the zip's time is
  # the last commit's (a tree fetched without git has none to read)
  unzip git
)

sudo_() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  sudo_ apt-get update -qq >&2
  sudo_ apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# glibc locale for the Wine runs: without it Wine reads code page 932 but
# cannot open Japanese file names.
locdir="$root/build/locale"
if [ ! -d "$locdir/ja_JP.UTF-8" ]; then
  mkdir -p "$locdir"
  localedef -i ja_JP -f UTF-8 "$locdir/ja_JP.UTF-8" >&2 || [ -d "$locdir/ja_JP.UTF-8" ]
fi
