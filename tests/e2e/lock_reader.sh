#!/usr/bin/env bash
# The screen lock as a screen reader meets it, from another program: the
# lock's message as the window's name, its five controls with their names,
# roles, places and states, the password box a protected edit named
# "パスワード", every wrong password heard as an alert on the status line,
# and the keyhole's default action unlocking as its click does. Whatever
# another program asks the box, it never gets the typed password, and no
# key, menu or message copies or cuts it to the clipboard.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

WITNESS="$(dirname "$E2E_EXE")/e2e-tools/lock_reader_witness.exe"
[ -f "$WITNESS" ] || e2e_die "$WITNESS is missing: build the Windows tree"
witness() { (cd "$(dirname "$WITNESS")" && timeout 30 wine "$WITNESS" "$@" 2>/dev/null) | tr -d "\r" || true; }

# The bar at (20, 20); its EL icon at client (192, 4), 17 x 16, inside a 1 px border.
bar_at="300\r\n300\r\n6525\r\n"
message="ただいま離席中"
wrong="パスワードが違います"

e2e_folder reader "$bar_at"
printf 'abc\r\n%s\r\n0\r\n0\r\n0\r\n' "$message" | iconv -f UTF-8 -t CP932 >"$E2E_DIR/Setting"
e2e_start
e2e_wait_bar
e2e_x mousemove $((20 + 1 + 200)) $((20 + 1 + 12)) click 1
e2e_wait_named ZariVevo
read -r lx ly _ _ < <(e2e_geometry "$E2E_FOUND")
cx=$((lx + 1)) cy=$((ly + 1))
sleep 0.7  # past the first tick: the pointer is held, the keyboard in the box

# --- what a reader is told. Roles: static text 29, edit 2a, push button 2b;
# the box's state carries protected (20000000).
out=$(witness dump)
IFS='|' read -r head _ _ _ _ _ count <<<"$(sed -n 1p <<<"$out")"
[ "$head" = "window $message" ] || e2e_fail "the lock window is named '${head#window }', not its message"
[ "$count" = 5 ] || e2e_fail "the lock tells $count children, not 5"
want=(
  "1|$message|29|40|$((cx + 120)),$((cy + 27)),289,17||"
  "2|パスワード|2a|20000000|$((cx + 120)),$((cy + 3)),265,18||"
  "3|解除|2b|0|$((cx + 392)),$((cy + 4)),17,16|押す|"
  "4|スクリーンセイバー起動|2b|0|$((cx + 392)),$((cy + 24)),17,16|押す|"
  "5|パスワードを入力し、鍵穴マークをクリックすると解除できます|29|40|$((cx + 8)),$((cy + 48)),401,17||"
)
for n in 1 2 3 4 5; do
  got=$(sed -n "$((n + 1))p" <<<"$out")
  [ "$got" = "${want[$((n - 1))]}" ] || e2e_fail "child $n is '$got', expected '${want[$((n - 1))]}'"
done
IFS='|' read -r box_name box_role box_state _ _ box_value <<<"$(grep '^box ' <<<"$out")"
[ "$box_name" = "box パスワード" ] || e2e_fail "the password box's own object is named '${box_name#box }'"
[ "$box_role" = 2a ] || e2e_fail "the password box's role is $box_role, not edit (2a)"
[ $((0x${box_state:-0} & 0x20000000)) != 0 ] || e2e_fail "the password box's state $box_state is not protected"
[ "$box_value" = "?" ] || [ -z "$box_value" ] || e2e_fail "the password box's value says '$box_value'"

# --- two wrong passwords, typed through the window: each is heard as an
# alert on the status line, read as a reader reads it; the line's change of
# name is told once, and the ticks meanwhile say nothing
events="$E2E_DIR/wrong.events"
deadline=$(($(e2e_now_ms) + 10000))
(cd "$(dirname "$WITNESS")" && exec timeout 60 wine "$WITNESS" events 5000 2>/dev/null) >"$events" &
listener=$!
until grep -q $'^ready\r*$' "$events" 2>/dev/null; do
  [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_die "the witness's event hook never went in"
  sleep 0.1
done
e2e_x type --delay 30 abd
e2e_x key Return
sleep 1.5
e2e_x type --delay 30 x
e2e_x key Return
wait "$listener" || true
# Sorted: the two hooks' events come in no set order between them.
heard=$(tr -d '\r' <"$events" | grep -E '^(name|value|show|hide|alert) ' | cut -d' ' -f1,2,4- | sort || true)
[ "$heard" = "alert 5 $wrong"$'\n'"alert 5 $wrong"$'\n'"name 5 $wrong" ] ||
  e2e_fail "after two wrong passwords the hook heard: $(tr '\n' ';' <<<"$heard")"
[ "$(witness dump | sed -n 6p | cut -d'|' -f2)" = "$wrong" ] || e2e_fail "the status line is not named '$wrong'"

# --- another program after the typed password ("abdx") gets nothing
read_out=$(witness read)
grep -q abd <<<"$read_out" && e2e_fail "the typed password got out: $(tr '\n' ';' <<<"$read_out")"
for how in WM_GETTEXT EM_GETLINE WM_GETTEXTLENGTH GetWindowText; do
  line=$(grep "^$how " <<<"$read_out" || true)
  [ "$line" = "$how 0 ''" ] || e2e_fail "$how answered '$line'"
done
grep -qx "accValue-box [?]*" <<<"$read_out" || e2e_fail "the box's value: $(grep '^accValue-box' <<<"$read_out")"
grep -qx "accValue-row [?]*" <<<"$read_out" || e2e_fail "the box's row's value: $(grep '^accValue-row' <<<"$read_out")"
grep -qx "EM_GETPASSWORDCHAR 42 ''" <<<"$read_out" || e2e_fail "another program unmasked the box: $(grep '^EM_GETPASSWORDCHAR' <<<"$read_out")"

# --- nothing copies, cuts or reads the right password out of the box, and
# the box keeps it: the keyhole's default action, which is its click, then
# unlocks (the lock's own read of the box still works)
[ "$(witness do 1)" = 80020003 ] || e2e_fail "the message has a default action"
e2e_x key ctrl+a BackSpace
e2e_x type --delay 30 abc
sleep 0.3
e2e_attack_password_box lock abc
[ "$(witness do 3)" = 00000000 ] || e2e_fail "the keyhole's default action failed"
e2e_wait_unnamed ZariVevo
e2e_exit_by_menu
e2e_log "reader: checked"
