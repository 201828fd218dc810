#!/usr/bin/env bash
# What the bar costs while nobody uses it, under Wine: wake-ups a second and
# CPU a minute of velmora.exe's process (all its threads) at rest, while
# playing music and while the screen lock is up, each beside its yardsticks
# in the same interleaved rounds: a bare Win32 window (bare_window.exe), a
# lock that only looks (lock_only_looks.exe: a topmost window holding the
# pointer, a low-level keyboard hook on its own thread, a 500 ms timer that
# only asks), the same with the keyboard in a password box whose caret
# blinks as the lock's does, the same setting the clip again each tick, and, when BASE_EXE
# names one, another build of velmora.exe. Then bench/startup.sh's start-up
# and memory ratios for each build.
#   bench/idle.sh [rounds]          (default 3)
#   BASE_EXE=old/velmora.exe        a build to compare with
#   CPU_SECONDS=10 TRACE_SECONDS=10 the two measuring windows of each state
#   STARTUP_RUNS=20                 rounds of bench/startup.sh; 0 skips it
#   PLAYING=0                       skips the playing state (the lock's figures alone)
# A wake-up is a return from a system call in which a thread slept at least
# 1 ms (strace -f -T over every thread): under Wine a thread waiting for its
# messages sleeps in read() on its wait pipe, so poll, futex and the like
# alone would miss it. CPU is the sum of /proc/<pid>/task/*/schedstat, read
# without strace attached, and the wineserver's beside it when this script
# started the wineserver. Voluntary context switches a second are a second
# count of wake-ups that costs nothing to take.
set -euo pipefail
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
rounds=${1:-3}
velmora_exe=${VELMORA_EXE:-$root/build/win/velmora.exe}
base_exe=${BASE_EXE:-}
bench_dir=$root/build/win/bench
probe_exe=$root/build/win/e2e-tools/e2e_probe.exe
cpu_s=${CPU_SECONDS:-10}
trace_s=${TRACE_SECONDS:-10}
startup_runs=${STARTUP_RUNS:-20}

for f in "$velmora_exe" "$bench_dir/bare_window.exe" "$bench_dir/lock_only_looks.exe" "$probe_exe" ${base_exe:+"$base_exe"}; do
  [ -f "$f" ] || { echo "idle.sh: $f is missing: build the Windows tree first" >&2; exit 1; }
done
for tool in strace xdotool xev sox; do
  command -v "$tool" >/dev/null || { echo "idle.sh: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done

# shellcheck source=SCRIPTDIR/../scripts/wine-env.sh
. "$root/scripts/wine-env.sh"
velmora_prefix

work=$(mktemp -d "$bench_dir/idle.XXXXXX")
own_xvfb=0 keeper='' pid=''
cleanup() {
  set +e
  stop_program
  [ -z "$keeper" ] || { kill "$keeper"; wait "$keeper"; } 2>/dev/null
  velmora_wineserver_end
  [ "$own_xvfb" = 0 ] || velmora_xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  velmora_xvfb
  own_xvfb=1
fi
xev -root -event structure >/dev/null 2>&1 &  # keeps the X server from resetting between programs
keeper=$!
velmora_wineserver_start
server=${VELMORA_OWN_WINESERVER:-}

# Ten minutes of a quiet tone: music that plays through every state measured.
sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth 600 sine 440 vol 0.1
tone_win="Z:$(tr '/' '\\' <<<"$work/tone.wav")"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

stop_program() {
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  local i
  for i in $(seq 500); do
    kill -0 "$pid" 2>/dev/null || break
    [ "$(ps -o stat= -p "$pid" | cut -c1)" != Z ] || break
    sleep 0.01
  done
  wait "$pid" 2>/dev/null || true
  pid=
}

# Starts EXE (a path) with ARGS from a fresh folder holding FILES (name=bytes
# in printf form); waits for its first visible window, sets pid and window.
start_program() {
  local name=$1 exe=$2 args=$3 dir deadline
  shift 3
  dir="$work/run.$name.$RANDOM"
  mkdir -p "$dir"
  cp "$exe" "$dir/"
  local spec
  for spec in "$@"; do
    # shellcheck disable=SC2059
    printf -- "${spec#*=}" >"$dir/${spec%%=*}"
  done
  # shellcheck disable=SC2086
  (cd "$dir" && exec wine "./$(basename "$exe")" $args) >/dev/null 2>&1 &
  pid=$!
  deadline=$(($(now_ms) + 30000))
  window=
  until [ -n "$window" ]; do
    window=$(timeout 5 xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    kill -0 "$pid" 2>/dev/null || { echo "idle.sh: $name ended without a window" >&2; exit 1; }
    [ "$(now_ms)" -lt "$deadline" ] || { echo "idle.sh: no window of $name within 30 s" >&2; exit 1; }
  done
}

cpu_ns() {  # the process's CPU so far, all threads, ns
  local sum=0 t a
  for t in /proc/"$1"/task/*/schedstat; do
    read -r a _ <"$t" 2>/dev/null || continue
    sum=$((sum + a))
  done
  echo "$sum"
}
switches() {  # voluntary context switches so far, all threads
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}

# Measures the running program as KEY: CPU and switches first, then wake-ups under strace.
declare -A results
measure() {
  local key=$1 c0 c1 s0 s1 w0=0 w1=0 t0 t1 trace tids wakes
  c0=$(cpu_ns "$pid") s0=$(switches "$pid") t0=$(now_ms)
  [ -z "$server" ] || w0=$(cpu_ns "$server")
  sleep "$cpu_s"
  c1=$(cpu_ns "$pid") s1=$(switches "$pid") t1=$(now_ms)
  [ -z "$server" ] || w1=$(cpu_ns "$server")
  trace="$work/$key.$RANDOM.trace"
  tids=$(ls /proc/"$pid"/task | paste -sd, -)
  timeout --signal=INT "$trace_s" strace -f -qq -T -o "$trace" -p "$tids" 2>/dev/null || true
  wakes=$(awk '{ d = $NF; if (d !~ /^<[0-9.]+>$/) next; gsub(/[<>]/, "", d); if (d + 0 >= 0.001) n++ } END { print n + 0 }' "$trace")
  results[$key]+="$(awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v w=$((w1 - w0)) -v ms=$((t1 - t0)) \
    -v n="$wakes" -v ts="$trace_s" 'BEGIN { printf "%.2f,%.1f,%.1f,%.1f ", n / ts, s * 1000 / ms, c / 1e6 * 60000 / ms, w / 1e6 * 60000 / ms }') "
  rm -f "$trace"
}

# The bar at (20, 20): its music icon at client (152, 12), its keyhole at (200, 12).
bar_files=("Load.stg=300\r\n300\r\n6525\r\n" "Setting=abc\r\nm\r\n0\r\n0\r\n0\r\n")

click_bar() {
  local x y
  read -r x y < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^X=/ { x = $2 } /^Y=/ { y = $2 } END { print x, y }')
  timeout 10 xdotool mousemove $((x + 1 + $1)) $((y + 1 + $2)) click 1
}

list_state() { (cd "$(dirname "$probe_exe")" && timeout 20 wine "$probe_exe" list 2>/dev/null) | tr -d '\r' || true; }

bar_rest_and_lock() {  # NAME EXE
  start_program "$1" "$2" "" "${bar_files[@]}"
  sleep 3  # past the first ticks and whatever the start left to do
  measure "$1 at rest"
  click_bar 200 12
  sleep 2  # the lock is up and holds the pointer
  measure "$1 locked"
  stop_program
}

bar_playing() {  # NAME EXE
  start_program "$1" "$2" "" "${bar_files[@]}" "playlist.stg=tone\r\n${tone_win//\\/\\\\}\r\n"
  sleep 1
  click_bar 152 12
  local deadline state left top
  deadline=$(($(now_ms) + 15000))
  until state=$(list_state) && [ "${state%% *}" = 1 ]; do
    [ "$(now_ms)" -lt "$deadline" ] || { echo "idle.sh: $1: no playlist of one entry (saw: $state)" >&2; exit 1; }
    sleep 0.1
  done
  read -r _ _ left top _ _ <<<"$state"
  timeout 10 xdotool mousemove $((left + 30)) $((top + 6)) click --repeat 2 --delay 60 1
  timeout 10 xdotool mousemove 1200 700
  sleep 3
  measure "$1 playing"
  stop_program
}

yardstick() {  # NAME EXE ARGS
  start_program "$1" "$2" "$3"
  sleep 3
  measure "$1"
  stop_program
}

builds=(velmora)
[ -z "$base_exe" ] || builds=(base velmora)
declare -A exe_of=([velmora]=$velmora_exe [base]=$base_exe)
for r in $(seq "$rounds"); do
  echo "round $r of $rounds (load $(cut -d' ' -f1-3 /proc/loadavg))" >&2
  yardstick "bare window" "$bench_dir/bare_window.exe" ""
  yardstick "lock that only looks" "$bench_dir/lock_only_looks.exe" ""
  yardstick "lock that only looks, a box" "$bench_dir/lock_only_looks.exe" box
  yardstick "lock that looks, clips each tick" "$bench_dir/lock_only_looks.exe" clip
  for b in "${builds[@]}"; do
    bar_rest_and_lock "$b" "${exe_of[$b]}"
    [ "${PLAYING:-1}" = 0 ] || bar_playing "$b" "${exe_of[$b]}"
  done
done

# Range (lowest-highest) and median of field F of every round of KEY.
stat_of() {
  tr ' ' '\n' <<<"${results[$1]}" | grep . | cut -d, -f"$2" | sort -n |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%s-%s (%s)", v[1], v[NR], m }'
}
median_of() { tr ' ' '\n' <<<"${results[$1]}" | grep . | cut -d, -f"$2" | sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo
echo "$rounds interleaved rounds; each figure: lowest-highest (median); DISPLAY=$DISPLAY"
[ -n "$server" ] || echo "(the wineserver was not this script's: its CPU is not read)"
printf '%-36s %18s %18s %20s %20s\n' "" "wake-ups/s" "switches/s" "CPU ms/min" "wineserver ms/min"
keys=("bare window" "lock that only looks" "lock that only looks, a box" "lock that looks, clips each tick")
for b in "${builds[@]}"; do
  keys+=("$b at rest")
  [ "${PLAYING:-1}" = 0 ] || keys+=("$b playing")
  keys+=("$b locked")
done
for k in "${keys[@]}"; do
  printf '%-36s %18s %18s %20s %20s\n' "$k" "$(stat_of "$k" 1)" "$(stat_of "$k" 2)" "$(stat_of "$k" 3)" "$(stat_of "$k" 4)"
done
looks=$(awk -v a="$(median_of "lock that only looks" 3)" -v b="$(median_of "bare window" 3)" 'BEGIN { printf "%.1f", a - b }')
boxed=$(awk -v a="$(median_of "lock that only looks, a box" 3)" -v b="$(median_of "bare window" 3)" 'BEGIN { printf "%.1f", a - b }')
echo
echo "what a lock adds to its process's CPU, medians, ms/min (over the bare window): a lock that only looks $looks,"
echo "with a password box $boxed"
for b in "${builds[@]}"; do
  awk -v n="$b" -v a="$(median_of "$b locked" 3)" -v r="$(median_of "$b at rest" 3)" -v l="$looks" -v x="$boxed" \
    'BEGIN { printf "  %s: %.1f (locked over at rest): %.1f x the lock that only looks, %.1f x with a box\n", n, a - r,
             (l > 0 ? (a - r) / l : 0), (x > 0 ? (a - r) / x : 0) }'
done

if [ "$startup_runs" -gt 0 ]; then
  for b in "${builds[@]}"; do
    echo
    echo "start-up and memory of $b (bench/startup.sh $startup_runs):"
    VELMORA_EXE=${exe_of[$b]} "$root/bench/startup.sh" "$startup_runs" | sed -n '/^medians/,$p'
  done
fi
