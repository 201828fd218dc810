#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan) in
# build/fuzz and runs each for SECONDS (default 60) on its seed corpus in
# fuzz/corpus/<target>/. New inputs the fuzzer finds go to
# build/fuzz/work/<target>/, never into the repository; an input that makes
# a target fail is kept as build/fuzz/crashes/<target>-crash-* and the run
# fails. With no targets named, runs them all.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
export LC_ALL=C.UTF-8
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
cd "$root"
seconds=${1:-60}
[ $# -gt 0 ] && shift
build=build/fuzz
if ! log=$(CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVELMORA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo 2>&1 &&
           cmake --build "$build" 2>&1); then
  printf '%s\n' "$log" >&2
  exit 1
fi
targets=("$@")
if [ ${#targets[@]} = 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
mkdir -p "$build/crashes"
status=0
for target in "${targets[@]}"; do
  exe=$build/fuzz/fuzz_$target
  [ -x "$exe" ] || { echo "fuzz.sh: no target $target" >&2; status=1; continue; }
  work=$build/work/$target
  mkdir -p "$work"
  rc=0
  # -timeout: one input taking longer than that counts as a failure.
  timeout $((seconds + 60)) "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$target-" "$work" "fuzz/corpus/$target" >"$build/$target.log" 2>&1 || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log")
  if [ "$rc" = 0 ]; then
    echo "fuzz $target: ${runs:-?} inputs in ${seconds}s, no failure"
  else
    echo "fuzz $target: FAILED (exit $rc); log $build/$target.log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$build/$target.log" | head -5 || true
    status=1
  fi
done
exit "$status"
