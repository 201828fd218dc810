#!/usr/bin/env bash
# CTest's emulator for the Windows test exes: the private Wine set-up, and a
# time limit so that a stuck modal loop cannot hang the run.
# shellcheck source=wine-env.sh
. "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/wine-env.sh"
exec timeout -k 5 "${VELMORA_WINE_TIMEOUT:-120}" wine "$@"
