#!/usr/bin/env bash
# The music benchmarks under Wine, built first:
#   drop_bench  a drop of 100 files on the playlist window, the old way (the
#               full player on the window's thread) against the new one
#               (probes on worker threads), side by side in one process;
#               then its stress rounds (drops queued on drops, closes in the
#               middle), STRESS_PROCS processes at once;
#   tick_bench  one clock tick of the bar while the real player plays, and
#               the always-on-top look when nothing changed, beside it;
#   playlist_bench  opening and saving a playlist of 10 000 and 100 000
#               entries on a real playlist window, beside the file alone and
#               the list box of strings it used to fill.
#   bench/music.sh [runs]      (default 3 runs of each)
# TICKS sets the tick count, COPIES the files dropped, ROUNDS the stress
# rounds of each process. The files are copies of the test media in a
# temporary folder under build/win/bench. Uses the current DISPLAY, or a
# virtual display of its own.
set -euo pipefail
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
runs=${1:-3}
build=${VELMORA_WIN_BUILD:-$root/build/win}
ticks=${TICKS:-20000}
copies=${COPIES:-100}
rounds=${ROUNDS:-30}
stress_procs=${STRESS_PROCS:-3}

for tool in sox lame; do
  command -v "$tool" >/dev/null || { echo "music.sh: $tool is not installed" >&2; exit 1; }
done
if ! log=$(cmake --build "$build" --target drop_bench tick_bench playlist_bench velmora_media 2>&1); then
  printf '%s\n' "$log" >&2
  exit 1
fi

if [ -z "${WINEPREFIX:-}" ]; then
  # shellcheck source=SCRIPTDIR/../scripts/wine-env.sh
  . "$root/scripts/wine-env.sh"
  velmora_prefix
fi

work=$(mktemp -d "$build/bench/music.XXXXXX")
own_xvfb=0
cleanup() {
  set +e
  declare -F velmora_wineserver_end >/dev/null && velmora_wineserver_end
  [ "$own_xvfb" = 0 ] || velmora_xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=SCRIPTDIR/../scripts/wine-env.sh
  declare -F velmora_xvfb >/dev/null || . "$root/scripts/wine-env.sh"
  velmora_xvfb
  own_xvfb=1
fi

# The files: the playable test media in turn, NNN-<name>.
media=$build/media
kinds=(titled.mp3 sjis.mp3 v1sjis.mp3 titleonly.mp3 tone.wav 日本語の曲.wav authoronly.ogg plain.flac)
mkdir -p "$work/drop" "$work/bar"
for ((i = 0; i < copies; i++)); do
  kind=${kinds[i % ${#kinds[@]}]}
  cp "$media/$kind" "$work/drop/$(printf '%03d' "$i")-$kind"
done
# A minute of music for the tick, longer than the tick runs take.
sox -q -D -n -r 44100 -c 2 -b 16 "$work/tone60.wav" synth 60 sine 440 vol 0.5
lame --silent -b 128 "$work/tone60.wav" "$work/tone60.mp3"

# A warm wineserver: ours if none runs for this prefix, else the running one.
declare -F velmora_wineserver_start >/dev/null || . "$root/scripts/wine-env.sh"
velmora_wineserver_start

echo "music.sh: $(nproc) CPUs; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
for ((r = 1; r <= runs; r++)); do
  echo "== run $r of $runs"
  # Wine's output goes to a file: a pipe would stay open with the server.
  rc=0
  timeout 900 wine "$build/bench/drop_bench.exe" "Z:$work/drop" >"$work/drop.$r" 2>/dev/null || rc=$?
  cat "$work/drop.$r"
  [ "$rc" = 0 ] || { echo "drop_bench: exit $rc"; status=1; }
  # Stress: several processes at once, each dropping on drops; a crash or
  # a hang (the time limit) fails the run.
  pids=()
  for ((p = 1; p <= stress_procs; p++)); do
    timeout 600 wine "$build/bench/drop_bench.exe" "Z:$work/drop" stress "$rounds" >"$work/stress.$r.$p" 2>&1 &
    pids+=($!)
  done
  for ((p = 1; p <= stress_procs; p++)); do
    rc=0
    wait "${pids[p - 1]}" || rc=$?
    grep -h 'drop_bench' "$work/stress.$r.$p" | sed "s/^/  process $p: /"
    if [ "$rc" = 124 ]; then echo "  process $p: drop_bench stress hung"; status=1
    elif [ "$rc" != 0 ]; then echo "  process $p: drop_bench stress exit $rc"; status=1; fi
  done
  for song in tone60.mp3 tone60.wav; do
    rc=0
    timeout 300 wine "$build/bench/tick_bench.exe" "Z:$work/bar" "Z:$work/$song" "$ticks" >"$work/tick.$song.$r" \
      2>/dev/null || rc=$?
    echo "tick_bench on $song:"
    cat "$work/tick.$song.$r"
    [ "$rc" = 0 ] || { echo "tick_bench: exit $rc"; status=1; }
  done
  mkdir -p "$work/list"
  rc=0
  timeout 600 wine "$build/bench/playlist_bench.exe" "Z:$work/list" 10000 100000 >"$work/list.$r" 2>&1 || rc=$?
  cat "$work/list.$r"
  [ "$rc" = 0 ] || { echo "playlist_bench: exit $rc"; status=1; }
  echo "   load now: $(cut -d' ' -f1-3 /proc/loadavg)"
done

echo "== summary of $runs run(s); load after: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((r = 1; r <= runs; r++)); do
  grep -h '^  old \|^  new \|^  ratio' "$work/drop.$r" | sed "s/^/  run $r drop: /" || true
  for ((p = 1; p <= stress_procs; p++)); do
    grep -h 'drop_bench stress' "$work/stress.$r.$p" | sed "s/^/  run $r stress $p: /" || true
  done
  grep -h '^  [0-9]' "$work/list.$r" | sed "s/^ */  run $r playlist: /" || true
  for song in tone60.mp3 tone60.wav; do
    grep -h 'SecT_Timer while playing\|always-on-top look, nothing' "$work/tick.$song.$r" |
      sed "s/^ */  run $r tick ($song): /" || true
  done
done
echo "  (tick columns: cpu GetThreadTimes +- its step, cpu run, wineserver, srv net, wall median, wall mean; us)"
exit "$status"
