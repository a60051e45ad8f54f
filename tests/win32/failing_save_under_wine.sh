#!/usr/bin/env bash
# A save that fails shows the standard error box, and play goes on: with a score file Windows
# marks read-only, the game over's save says "Unable to write to <path>" in an error box, and
# Windows' own words for the refusal on the line below; once it
# is closed the Top 10 shows, a new game starts and its snake moves; Alt+F4 tries once more, says
# so again, and that the result is kept for the next start, and the game still ends cleanly. The
# file stays as it was. With the file writable again, the next start saves the kept result into
# the Top 10 and says so.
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

kept="$(wine_user_folder)/AppData/Local/Glimmertail/unsaved-results.ini"
readonly KEPT_LINE="The results are kept, and will be saved at the next start."
begin_wine_run wine 540 "$shots"

undo_run() {
    rm -rf "$(dirname "$kept")"
}

# The way out's box: the failed save's first line and reason, then that the result is kept.
# Usage: kept_save_box_says BOX_TEXT_EXE FIRST_LINE
kept_save_box_says() {
    local text
    text="$(wine "$1" Glimmertail 2>/dev/null | tr -d '\r')"
    [ "$(head -n 1 <<<"$text")" = "$2" ] && [ -n "$(sed -n 2p <<<"$text")" ] &&
        [ "$(sed -n 3p <<<"$text")" = "$KEPT_LINE" ] && [ "$(wc -l <<<"$text")" -eq 3 ]
}

box_says() {
    [ "$(wine "$box_text" Glimmertail 2>/dev/null | tr -d '\r')" = "$2" ]
}

# Waits for the error box, checks its message with CHECK (by default a failed save's two lines)
# and closes it. Usage: expect_error_box SHOT_NAME [CHECK]
expect_error_box() {
    local box
    box=$(wait_for_window 120 '^Glimmertail$')
    wait_until 30 "the error box to say \"$expected\"" "${2:-failed_save_box_says}" "$box_text" \
        "$expected"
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

# The way out saves once more, fails once more, says so and that the result is kept, and the game
# ends all the same.
rm -rf "$(dirname "$kept")"
xdo key alt+F4
expect_error_box save-on-the-way-out kept_save_box_says
wait_until 60 "the program to end" process_gone "$APP_PID"
status=0
wait "$APP_PID" || status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
cmp -s "$file" "$work/before.ini" || fail "the read-only score file changed"
[ -f "$kept" ] || fail "the result was not kept in $kept"
length=$(ini_value "$kept" 1 length)
[ "$(ini_value "$kept" 1 name)" = Ann ] && [ -n "$length" ] ||
    fail "the kept result is not Ann's: $(tr -d '\r' <"$kept")"
note "the close's failed save said so and kept Ann's $length in ${kept##*/drive_c/}"

# The next start, the file writable again, saves the kept result before the first game.
chmod u+w "$file"
start_windows_program "$shots/glimmertail-2.log" "$glimmertail"
prompt=$(wait_for_window 180 '^Name$')
wait_for_focus "$prompt" "the name prompt"
xdo key Return  # Ann, as offered
expected="The last run of the game ended before it could save: Ann $length."$'\n'"They are saved in the Top 10 now."
expect_error_box kept-result-saved box_says
[ ! -e "$kept" ] || fail "the kept result is still there after it was saved"
ranked="$(ini_value "$file" 1 rek) $(ini_value "$file" 2 rek)"
if ((length > 3)); then want="$length 3"; else want="3 $length"; fi
[ "$(ini_value "$file" 1 name)" = Ann ] && [ "$(ini_value "$file" 2 name)" = Ann ] &&
    [ "$ranked" = "$want" ] || fail "Ann's $length is not beside her 3: $(tr -d '\r' <"$file")"
main=$(wait_for_window 120 '^LENGTH: ')
close_with_alt_f4 "$main"
echo "A failed save showed its error box twice, the game played on, ended cleanly and kept the" \
    "result, which the next start saved."
