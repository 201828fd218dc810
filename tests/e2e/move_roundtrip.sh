#!/usr/bin/env bash
# The bar's place survives a restart: drag the Compact bar by its logo with
# the real mouse, end it from the menu, start it again.
# shellcheck source=SCRIPTDIR/lib.sh
. "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init

# Left 300 px, Top 767 px = 4500 and 11505 twips; 2055 twips = 137 px.
e2e_folder compact_drag "0\r\n0\r\n2055\r\n"
e2e_start
e2e_wait_bar
e2e_expect_geometry "before the drag" "0 0 137 26" || e2e_die "unexpected start"

e2e_drag_bar_to 300 767
e2e_expect_geometry "after the drag" "300 767 137 26" || true
# Dragging alone saves nothing.
e2e_expect_bytes "$E2E_DIR/Load.stg" "0\r\n0\r\n2055\r\n" "after the drag, before the exit" || true

e2e_exit_by_menu accesskey
e2e_expect_bytes "$E2E_DIR/Load.stg" "11505\r\n4500\r\n2055\r\n" "after the exit" || true

e2e_start
e2e_wait_bar
e2e_expect_geometry "after the restart" "300 767 137 26" || true
e2e_exit_by_menu accesskey
e2e_expect_bytes "$E2E_DIR/Load.stg" "11505\r\n4500\r\n2055\r\n" "after the second exit" || true
