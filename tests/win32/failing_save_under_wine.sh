#!/usr/bin/env bash
# A save that fails shows the standard error box, and play goes on: with a score file Windows
# marks read-only, the game over's save says "Unable to write to <path>" in an error box, and
# Windows' own words for the refusal on the line below; once it
# is closed the Top 10 shows, a new game starts and its snake moves; Alt+F4 tries once more, says
# so again, and the game still ends cleanly. The file stays as it was.
#
# Usage: failing_save_under_wine.sh GLIMMERTAIL_EXE BOX_TEXT_EXE SCREENSHOT_DIR
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/wine_desktop.sh
source "$here/../../scripts/lib/wine_desktop.sh"
expect_arguments 3 "GLIMMERTAIL_EXE BOX_TEXT_EXE SCREENSHOT_DIR" "$@"
glimmertail="$1"
box_text="$2"
shots="$3"

begin_wine_run wine 420 "$shots"

# Waits for the error box, checks its message and closes it.
expect_error_box() {
    local box
    box=$(wait_for_window 120 '^Glimmertail$')
    wait_until 30 "the error box to say \"$expected\"" failed_save_box_says "$box_text" "$expected"
    screenshot "$box" "$shots/$1.png"
    wait_for_focus "$box" "the error box"
    xdo key Return
    wait_until 30 "the error box to close" window_not_shown '^Glimmertail$'
}

head_row_on_screen() {
    screenshot "$1" "$work/now.png"
    local field_top width height
    field_top=$(first_dark_row "$work/now.png")
    width=$(identify -format '%w' "$work/now.png")
    height=$(($(identify -format '%h' "$work/now.png") - field_top))
    field_cells "$work/now.png" "$width" "$height" "$field_top" "$work/colours" |
        awk '$3 == "head" { print $2; exit }'
}

# Sets row to where the head is, when it is below the given row.
head_below() {
    row=$(head_row_on_screen "$2")
    [ -n "$row" ] && ((row > $1))
}

head_above() {
    local now
    now=$(head_row_on_screen "$2")
    [ -n "$now" ] && ((now < $1))
}

start_wine_desktop "$work"
sprite_colours "$here/../../assets" >"$work/colours"

# A table Windows will not let the game replace: the file has no write permission, which Wine
# shows the game as the read-only attribute.
file="$(score_file)"
mkdir -p "$(dirname "$file")"
printf '[1]\r\nname=Ann\r\nrek=3\r\n[11]\r\nname=Ann\r\nrek=0\r\n' >"$file"
chmod a-w "$file"
cp "$file" "$work/before.ini"
expected="Unable to write to C:\\users\\$(id -un)\\AppData\\Roaming\\Glimmertail\\tapervine.ini"

start_windows_program "$shots/glimmertail.log" "$glimmertail"
prompt=$(wait_for_window 180 '^Name$')
wait_for_focus "$prompt" "the name prompt"
xdo key Return  # Ann, as offered

# Unsteered, the snake runs up into the wall; the save at the game over fails.
main=$(wait_for_window 120 '^LENGTH: ')
expect_error_box save-at-game-over
note "the game over's failed save showed: $expected"
top10=$(wait_for_window 60 '^Top 10$')
wait_for_focus "$top10" "the Top 10"
xdo key Return
wait_until 30 "the Top 10 to close" window_not_shown '^Top 10$'

# Play goes on: a new game, its snake on the move. The last one's head lies against the top wall.
# The new game is paused at once and slowed to 2 s a step, so however slow the machine, the snake
# is seen to move and paused again long before it could reach the wall and end a second game.
wait_for_focus "$main" "the main window"
xdo key F2 Pause
xdo key --repeat 160 --delay 10 minus
xdo key Pause
row=""
wait_until 60 "the new game's head, away from the wall" head_below 1 "$main"
wait_until 30 "the new snake to move up" head_above "$row" "$main"
xdo key Pause
note "a new game started and its snake moved up from row $row"

# The way out saves once more, fails once more, says so, and the game ends all the same.
xdo key alt+F4
expect_error_box save-on-the-way-out
wait_until 60 "the program to end" process_gone "$APP_PID"
status=0
wait "$APP_PID" || status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
cmp -s "$file" "$work/before.ini" || fail "the read-only score file changed"
chmod u+w "$file"
echo "A failed save showed its error box twice, and the game played on and ended cleanly."
