#!/usr/bin/env bash
# The real velmora.exe under Wine with a playlist of N entries: from the
# click on the music icon until the window lists them all, and from the
# click on Exit until the window has saved (the list less its first entry:
# only a changed list is saved) and moved away; beside the same
# steps with an empty playlist in the same run (the cost of the window, the
# clicks and the outside probe alone). Whole-process timings, each the
# median of RUNS starts.
#   bench/playlist_exe.sh [RUNS] [ENTRIES...]     (default 3; 0 10000 100000)
# VELMORA_EXE names another build of the program (an older one, to compare);
# its e2e-tools/e2e_probe.exe must sit beside it.
# shellcheck source=SCRIPTDIR/../tests/e2e/lib.sh
. "$(dirname "$(readlink -f "$0")")/../tests/e2e/lib.sh" "${VELMORA_EXE:-}"
e2e_init
runs=${1:-3}
[ $# -gt 0 ] && shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(0 10000 100000)
build=$(dirname "$E2E_EXE")
[ -f "$build/e2e-tools/e2e_probe.exe" ] || e2e_die "the probe is missing: build the Windows tree"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '  %-8s %12s %12s\n' entries "open ms" "Exit ms"
for n in "${sizes[@]}"; do
  opens=() exits=()
  for ((r = 0; r < runs; r++)); do
    e2e_folder "list$n"
    # Titles and paths as a Japanese system writes them (code page 932).
    awk -v n="$n" 'BEGIN { for (i = 0; i < n; i++) printf "曲 %d-作者の名前\r\nC:\\音楽\\アルバム\\%06d.mp3\r\n", i, i }' |
      iconv -f UTF-8 -t CP932 >"$E2E_DIR/playlist.stg"
    e2e_start
    e2e_wait_bar
    t0=$(e2e_now_ms)
    e2e_click_music_icon
    state=$(e2e_wait_list "\$1 == $n" 180000) || e2e_die "the window did not list $n entries (saw: $state)"
    t1=$(e2e_now_ms)
    read -r _ _ left top _ _ <<<"$state"
    remain=$n
    if [ "$n" -gt 0 ]; then
      # Only a changed list is saved: the first entry goes, through the
      # window's menu (a click selects it, a right-click opens the menu).
      e2e_x mousemove $((left + 20)) $((top + 5)) click 1 sleep 0.2 click 3 sleep 0.4 key d
      remain=$((n - 1))
      e2e_wait_list "\$1 == $remain" 60000 >/dev/null || e2e_die "the first entry was not deleted"
    fi
    rm -f "$E2E_DIR/playlist.stg"  # read; only the save can bring it back
    t2=$(e2e_now_ms)
    # Exit in the title strip, as the end-to-end tests find it.
    e2e_x mousemove $((left - 6 + 260)) $((top - 26 + 9)) click 1
    e2e_wait_list '$4 < 0' 180000 >/dev/null || e2e_die "Exit did not move the window away"
    t3=$(e2e_now_ms)
    # An empty list, unchanged, writes nothing: the cost of the window alone.
    [ "$n" = 0 ] || { [ -f "$E2E_DIR/playlist.stg" ] && [ "$(wc -l <"$E2E_DIR/playlist.stg")" = $((2 * remain)) ]; } ||
      e2e_die "Exit did not save the $remain entries"
    opens+=($((t1 - t0))) exits+=($((t3 - t2)))
    e2e_log "$n entries, run $((r + 1)): open $((t1 - t0)) ms, Exit $((t3 - t2)) ms"
    e2e_exit_by_menu accesskey
  done
  printf '  %-8s %12s %12s\n' "$n" "$(printf '%s\n' "${opens[@]}" | median)" "$(printf '%s\n' "${exits[@]}" | median)"
done
