#!/usr/bin/env bash
# The game on a private X server under a window manager: minimized while it runs, it waits for
# the player (out_of_sight.sh), and the focus going to another window changes nothing.
#
# Usage: minimized_game.sh GLIMMERTAIL SCREENSHOT_DIR
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/x11_driver.sh
source "$here/../../scripts/lib/x11_driver.sh"
expect_arguments 2 "GLIMMERTAIL SCREENSHOT_DIR" "$@"
glimmertail="$1"
shots="$2"
# shellcheck source=out_of_sight.sh
source "$here/out_of_sight.sh"

# 10 ms each: from 400 ms a step to 1300, so that the twelve steps to the wall (15.6 s) outlast
# the screenshots that measure the pace and the minimizing, however busy the machine.
readonly SLOWER_PRESSES=90

work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-minimized.XXXXXX")"
XVFB_PID=""
WM_PID=""
app_pid=""
finish() {
    local status=$?
    trap - EXIT
    picture_at_failure "$status" "$shots"
    end_processes "$app_pid" "$WM_PID" "$XVFB_PID"
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

set_run_time_limit 240
mkdir -p "$shots" "$work/config" "$work/home" "$work/cache"
mkdir -m 700 "$work/runtime"
rm -f "$shots"/*.png "$shots"/*.log
start_xvfb "$work"
start_window_manager "$work"
env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
    XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" \
    "$glimmertail" --seed 7 >"$shots/glimmertail.log" 2>&1 &
app_pid=$!

prompt=$(wait_for_window 60 '^Name$')
wait_for_focus "$prompt" "the name prompt"
xdo key Return
main=$(wait_for_window 60 '^LENGTH: ')
wait_for_focus "$main" "the main window"

# Paused at once and slowed, so that the steps before the window is minimized leave the snake far
# from the top wall; then on again, heading up from the middle row, twelve steps from the wall.
xdo key Pause
xdo key --repeat "$SLOWER_PRESSES" --delay 20 minus
xdo key Pause
check_game_waits_while_minimized "$main" 12 $((400 + 10 * SLOWER_PRESSES)) \
    "$work/config/glimmertail/tapervine.ini" "$work"
echo "Minimized, the game waited for the player."
