#!/usr/bin/env bash
# The lock on two monitors, opened from a bar on the second one: it stands
# in the middle of the primary monitor, holds the pointer inside itself
# however far it is pushed onto the second monitor or past the primary's
# other edge, and gives it back at the unlock.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_two_monitors

# X puts the second monitor at 0,0 and the primary at 1024,0.
primary_x=1024

# The bar at Win32 -800,100: on the second monitor.
e2e_folder lock "1500\r\n-12000\r\n6525\r\n"
printf 'abc\r\nm\r\n0\r\n0\r\n0\r\n' >"$E2E_DIR/Setting"
e2e_start
e2e_wait_bar
read -r bx by _ _ < <(e2e_geometry "$E2E_BAR")
[ "$bx $by" = "224 100" ] || e2e_die "the bar is at X $bx,$by, not on the second monitor at 224,100"

# The keyhole: client (192, 4), 17 x 16, inside a 1 px border.
opened=$(e2e_now_ms)
e2e_x mousemove $((bx + 1 + 200)) $((by + 1 + 12)) click 1
e2e_wait_named ZariVevo

read -r l t r b < <(e2e_display_witness window VelmoraZariVevo || true)
[ -n "${b:-}" ] || e2e_die "the witness sees no lock window"
w=$((r - l)) h=$((b - t))
want="$(((1280 - w) / 2)) $(((800 - h) / 2))"
[ "$l $t" = "$want" ] || e2e_fail "the lock stands at $l,$t ($w x $h), not in the middle of the primary monitor at $want"

# Its client area on X, inside the 1 px border.
read -r lx ly lw lh < <(e2e_geometry "$E2E_FOUND")
cl=$((lx + 1)) ct=$((ly + 1)) cr=$((lx + lw - 1)) cb=$((ly + lh - 1))
[ "$cl" -ge "$primary_x" ] || e2e_fail "on X the lock starts at $lx, left of the primary monitor"
centre="$(((cl + cr) / 2)) $(((ct + cb) / 2))"
deadline=$((opened + 5000))
until [ "$(e2e_pointer)" = "$centre" ]; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the pointer is at $(e2e_pointer), never held in the lock at $centre"
  sleep 0.02
done

# Pushed onto the second monitor, to its far corner, past the primary's right edge.
for to in "100 100" "5 760" "$((primary_x - 1)) 400" "2300 790"; do
  read -r x y <<<"$to"
  e2e_x mousemove "$x" "$y"
  sleep 0.1
  read -r px py < <(e2e_pointer)
  if [ "$px" -lt "$cl" ] || [ "$px" -ge "$cr" ] || [ "$py" -lt "$ct" ] || [ "$py" -ge "$cb" ]; then
    e2e_fail "pushed to X $x,$y, the pointer got out to $px,$py"
  fi
done
sleep 0.6  # a tick or more of the lock's own hold
read -r l2 t2 _ _ < <(e2e_display_witness window VelmoraZariVevo || true)
[ "$l2 $t2" = "$l $t" ] || e2e_fail "the lock moved from $l,$t to $l2,$t2"

e2e_x key ctrl+a BackSpace
e2e_x type --delay 30 abc
e2e_x key Return
e2e_wait_unnamed ZariVevo
e2e_x mousemove 100 100
sleep 0.1
[ "$(e2e_pointer)" = "100 100" ] || e2e_fail "after the unlock the pointer is held at $(e2e_pointer)"
e2e_exit_by_menu
