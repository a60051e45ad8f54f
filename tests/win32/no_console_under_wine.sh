#!/usr/bin/env bash
# The command line of a game started without a console (Win+R, a shortcut): started through
# `start /wait`, which gives it no standard streams of its own, --bogus, --version and /? each
# show their message in a box, and once the box is closed the program ends with its status: 2
# for the mistake, 0 for the others. The help in a box is laid out for the box: each option one
# paragraph, with no terminal columns.
#
# Usage: no_console_under_wine.sh GLIMMERTAIL_EXE BOX_TEXT_EXE SCREENSHOT_DIR
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/wine_desktop.sh
source "$here/../../scripts/lib/wine_desktop.sh"
expect_arguments 3 "GLIMMERTAIL_EXE BOX_TEXT_EXE SCREENSHOT_DIR" "$@"
glimmertail="$1"
box_text="$2"
shots="$3"

begin_wine_run wine 300 "$shots"

box_starts_with() {
    local text
    text="$(wine "$box_text" Glimmertail 2>/dev/null | tr -d '\r')" || return 1
    [[ "$text" == "$1"* ]]
}

# Usage: expect_box_and_status NAME STATUS TEXT_START ARGUMENTS...
expect_box_and_status() {
    local name="$1" status="$2" start="$3"
    shift 3
    start_windows_program "$shots/$name.log" start /wait "$(winepath -w "$glimmertail")" "$@"
    local box
    box=$(wait_for_window 120 '^Glimmertail$')
    wait_until 30 "the box for $* to say \"$start...\"" box_starts_with "$start"
    if [ -n "${BOX_HOLDS:-}" ]; then
        local text
        text="$(wine "$box_text" Glimmertail 2>/dev/null | tr -d '\r')"
        grep -qxF -- "$BOX_HOLDS" <<<"$text" || fail "the box for $* does not hold the line" \
            "\"$BOX_HOLDS\" but: $text"
        ! grep -q '  ' <<<"$text" || fail "the box for $* keeps terminal columns: $text"
    fi
    screenshot "$box" "$shots/$name.png"
    wait_for_focus "$box" "the box"
    xdo key Return
    wait_until 60 "the program to end after its box ($*)" process_gone "$APP_PID"
    local actual=0
    wait "$APP_PID" || actual=$?
    APP_PID=""
    [ "$actual" -eq "$status" ] || fail "$* ended with status $actual, not $status"
    note "$*: a box saying \"$start...\", then status $status"
}

start_wine_desktop "$work"
expect_box_and_status unknown-option 2 "glimmertail: Unknown option 'bogus'." --bogus
expect_box_and_status version 0 "glimmertail " --version
BOX_HOLDS="• --check: With --replay: play the recording without a window and print each game's length and a digest of its last board." \
    expect_box_and_status help-slash 0 "Usage: " '/?'
echo "Without a console, the command line's answers came in boxes, each ending with its status."
