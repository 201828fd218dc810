#!/usr/bin/env bash
# Start-up cost of velmora.exe against a bare Win32 window (bare_window.exe),
# both started the same way under Wine with a warm wineserver, each from a
# fresh folder: time from launch to the first visible window, peak resident
# memory (VmHWM) of the exe's process, and the size of the stripped exe.
#   bench/startup.sh [runs]      (default 20 runs of each)
#   BASE_EXE=old/velmora.exe bench/startup.sh 40   adds another build to the
#   same rounds, taken in turn with the other two
# Besides the medians it prints the spread of the ratio round by round: on a
# machine that other work loads, one 10-run median moves by several percent.
# Uses the current DISPLAY, or a virtual display of its own without one.
set -euo pipefail
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
runs=${1:-20}
velmora_exe=${VELMORA_EXE:-$root/build/win/velmora.exe}
bare_exe=${BARE_EXE:-$root/build/win/bench/bare_window.exe}
base_exe=${BASE_EXE:-}
settle=${SETTLE:-1.0}  # seconds shown before VmHWM is read: past the first clock tick

for f in "$velmora_exe" "$bare_exe" ${base_exe:+"$base_exe"}; do
  [ -f "$f" ] || { echo "startup.sh: $f is missing: build the Windows tree first" >&2; exit 1; }
done
for tool in xdotool x86_64-w64-mingw32-strip xev; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is not installed" >&2; exit 1; }
done

if [ -z "${WINEPREFIX:-}" ]; then
  # shellcheck source=SCRIPTDIR/../scripts/wine-env.sh
  . "$root/scripts/wine-env.sh"
  velmora_prefix
fi

work=$(mktemp -d "$root/build/win/bench/startup.XXXXXX")
own_xvfb=0 keeper='' pid=''
cleanup() {
  set +e
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
  fi
  [ -z "$keeper" ] || { kill "$keeper"; wait "$keeper"; } 2>/dev/null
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
# One idle client keeps the X server from resetting whenever the last
# program closes; a reset makes the next connection wait ~40 ms.
xev -root -event structure >/dev/null 2>&1 &
keeper=$!
# A warm wineserver: ours if none runs for this prefix, else the running one.
declare -F velmora_wineserver_start >/dev/null || . "$root/scripts/wine-env.sh"
velmora_wineserver_start

mkdir -p "$work/velmora" "$work/bare"
cp "$velmora_exe" "$work/velmora/velmora.exe"
cp "$bare_exe" "$work/bare/bare_window.exe"
names=(velmora bare)
if [ -n "$base_exe" ]; then
  mkdir -p "$work/base"
  cp "$base_exe" "$work/base/velmora.exe"
  names=(velmora base bare)
fi

now_ns() { date +%s%N; }

# One run: sets run_us (launch to first visible window) and run_kb (VmHWM).
run_once() {
  local dir=$1 exe=$2 t0 t1 deadline hwm
  t0=$(now_ns)
  (cd "$dir" && exec wine "./$exe") >/dev/null 2>&1 &
  pid=$!
  deadline=$((t0 + 30000000000))
  # Polls back to back: one xdotool search takes about 5 ms.
  until [ -n "$(timeout 5 xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "startup.sh: $exe ended without a window" >&2; exit 1; }
    [ "$(now_ns)" -lt "$deadline" ] || { echo "startup.sh: no window of $exe within 30 s" >&2; exit 1; }
  done
  t1=$(now_ns)
  sleep "$settle"
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  local i
  for i in $(seq 500); do
    kill -0 "$pid" 2>/dev/null || break
    [ "$(ps -o stat= -p "$pid" | cut -c1)" != Z ] || break
    sleep 0.01
  done
  wait "$pid" 2>/dev/null || true
  pid=
  run_us=$(((t1 - t0) / 1000))
  run_kb=$hwm
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A ms_list kb_list exe_of=([velmora]=velmora.exe [base]=velmora.exe [bare]=bare_window.exe)
for name in "${names[@]}"; do run_once "$work/$name" "${exe_of[$name]}"; done  # warm-up: file cache, DLLs
# Taken in turns, so that a drift of the machine's load hits both alike.
for i in $(seq "$runs"); do
  for name in "${names[@]}"; do
    run_once "$work/$name" "${exe_of[$name]}"
    ms=$(awk -v u="$run_us" 'BEGIN { print u / 1000 }')
    printf '%-8s run %2d: %7.1f ms  VmHWM %6d kB\n' "$name" "$i" "$ms" "$run_kb"
    ms_list[$name]+="$ms "
    kb_list[$name]+="$run_kb "
  done
done

stripped_size() {
  local out="$work/stripped.exe"
  x86_64-w64-mingw32-strip -o "$out" "$1"
  stat -c %s "$out"
}

v_ms=$(tr ' ' '\n' <<<"${ms_list[velmora]}" | grep . | median)
b_ms=$(tr ' ' '\n' <<<"${ms_list[bare]}" | grep . | median)
v_kb=$(tr ' ' '\n' <<<"${kb_list[velmora]}" | grep . | median)
b_kb=$(tr ' ' '\n' <<<"${kb_list[bare]}" | grep . | median)
v_size=$(stripped_size "$velmora_exe")
b_size=$(stripped_size "$bare_exe")

spread=$(paste -d' ' <(tr ' ' '\n' <<<"${ms_list[velmora]}" | grep .) <(tr ' ' '\n' <<<"${ms_list[bare]}" | grep .) |
  awk '{ print $1 / $2 }' | sort -n |
  awk '{ v[NR] = $1 } END { printf "%.2f  %.2f-%.2f  %.2f", v[1], v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)], v[NR] }')

echo
echo "medians of $runs runs (warm wineserver, DISPLAY=$DISPLAY):"
printf '%-28s %12s %12s %8s\n' "" velmora.exe bare_window "ratio"
printf '%-28s %12.1f %12.1f %8.2f\n' "launch to visible window, ms" "$v_ms" "$b_ms" "$(awk -v a="$v_ms" -v b="$b_ms" 'BEGIN { print a / b }')"
printf '%-28s %12.0f %12.0f %8.2f\n' "peak working set VmHWM, kB" "$v_kb" "$b_kb" "$(awk -v a="$v_kb" -v b="$b_kb" 'BEGIN { print a / b }')"
printf '%-28s %12d %12d %8.2f\n' "stripped exe, bytes" "$v_size" "$b_size" "$(awk -v a="$v_size" -v b="$b_size" 'BEGIN { print a / b }')"
echo "ratio of launch times round by round: lowest, middle half, highest: $spread"
if [ -n "$base_exe" ]; then
  s_ms=$(tr ' ' '\n' <<<"${ms_list[base]}" | grep . | median)
  s_kb=$(tr ' ' '\n' <<<"${kb_list[base]}" | grep . | median)
  s_spread=$(paste -d' ' <(tr ' ' '\n' <<<"${ms_list[base]}" | grep .) <(tr ' ' '\n' <<<"${ms_list[bare]}" | grep .) |
    awk '{ print $1 / $2 }' | sort -n |
    awk '{ v[NR] = $1 } END { printf "%.2f  %.2f-%.2f  %.2f", v[1], v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)], v[NR] }')
  echo
  echo "BASE_EXE=$base_exe in the same rounds:"
  printf '%-28s %12.1f %12.1f %8.2f\n' "launch to visible window, ms" "$s_ms" "$b_ms" "$(awk -v a="$s_ms" -v b="$b_ms" 'BEGIN { print a / b }')"
  printf '%-28s %12.0f %12.0f %8.2f\n' "peak working set VmHWM, kB" "$s_kb" "$b_kb" "$(awk -v a="$s_kb" -v b="$b_kb" 'BEGIN { print a / b }')"
  echo "ratio of its launch times round by round: lowest, middle half, highest: $s_spread"
fi
