#!/usr/bin/env bash
# Plays one game of the real program as a player would, on a private X server with no window
# manager and a fresh config folder: types a name into the prompt, checks the first frame, lets
# the snake run into the top edge, sees the Top 10's rows and closes it with Return, opens About
# and Help from the menu and checks how they look, closes the main window the way a close button
# does, and reads the score file the program left behind.
#
# Usage: play_a_game.sh GLIMMERTAIL REQUEST_WINDOW_CLOSE SCREENSHOT_DIR
# The screenshots and the program's output stay in SCREENSHOT_DIR; a failure says so.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="$here/../../assets"
# shellcheck source=../../scripts/lib/x11_driver.sh
source "$here/../../scripts/lib/x11_driver.sh"
expect_arguments 3 "GLIMMERTAIL REQUEST_WINDOW_CLOSE SCREENSHOT_DIR" "$@"
glimmertail="$1"
request_window_close="$2"
shots="$3"

readonly PLAYER=Zed
readonly MAROON='#800000'

work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-e2e.XXXXXX")"
app_pid=""
XVFB_PID=""

finish() {
    local status=$?
    trap - EXIT
    picture_at_failure "$status" "$shots"
    if [ "$status" -ne 0 ] && [ -n "$XVFB_PID" ] && ! process_gone "$XVFB_PID"; then
        xwininfo_bounded -root -tree >"$shots/windows-at-failure.txt" 2>&1 || true
    fi
    end_processes "$app_pid" "$XVFB_PID"
    rm -rf "$work"
    if [ "$status" -ne 0 ]; then
        echo "Screenshots and the program's output are kept in $shots" >&2
    fi
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

set_run_time_limit 240
mkdir -p "$shots"
# Only what an earlier run left: the folder is the caller's.
rm -f "$shots"/*.png "$shots"/*.log "$shots"/*.txt "$shots"/*.ini

# The main window's size, which says where the field falls (field_geometry); check_first_frame
# sets it.
window_width=0
window_height=0

# True when the screenshot shows the head facing up in cell [column, row] of the field, whose
# top-left corner is the first row under the menu bar. The head is compared with its picture
# drawn through its mask onto black, averaged down to the size drawn when the field is scaled.
head_up_at() {
    local file="$1" field_top="$2" column="$3" row="$4" area side
    read -r area side _ < <(field_geometry "$window_width" "$((window_height - field_top))" \
        "$field_top" "$column" "$row")
    local size="${area%%+*}" inset=$(((side - ${area%%x*}) / 2))
    local reference="$work/head-up-$side.png" fuzz=3%
    if [ ! -f "$reference" ]; then
        convert "$assets/BearUp.ico[0]" -background black -alpha remove -alpha off \
            -scale "${side}x${side}!" -crop "$size+$inset+$inset" +repage "$reference"
    fi
    [ "$side" -eq 32 ] || fuzz=8%
    [ "$(count_differences "$file" "$area" "$reference" "$fuzz")" -eq 0 ]
}

start_program() {
    start_xvfb "$work"
    note "X server on display $DISPLAY"
    start_program_alone "$glimmertail" "$work" "$shots/glimmertail.log"
    app_pid=$PROGRAM_PID
}

# The row of the head facing up in column 17, looked for from the middle row, [17, 12], where the
# game starts it, up to the top edge; -1 when it is in none of them.
head_row_in_middle_column() {
    local file="$1" field_top="$2" row
    for row in $(seq 12 -1 1); do
        if head_up_at "$file" "$field_top" 17 "$row"; then
            echo "$row"
            return
        fi
    done
    echo -1
}

# The speed the title shows for a length: the game starts at 400 ms a step and each candle eaten
# takes 25 ms off, down to 25; the figure is 10000 over the interval, rounded.
speed_for_length() {
    awk -v snake_length="$1" 'BEGIN {
        interval = 400 - 25 * (snake_length - 1); if (interval < 25) interval = 25
        printf "%.0f\n", 10000 / interval
    }'
}

# The first tick comes 400 ms after the game starts, and a loaded machine can take that long, or
# several steps longer, to show the window and let the test look at it. So the frame is read
# with the program held still, and the head may be anywhere on its way up column 17 from the
# middle: nothing else stops a snake that starts there heading up. The title read at the same
# moment must go with it: a length, and the speed that length has.
check_first_frame() {
    local main="$1" attempt field_top=-1 head_row=-1 title
    read -r _ _ window_width window_height < <(window_geometry "$main")
    kill -STOP "$app_pid"
    title=$(xdo getwindowname "$main")
    # The title is sent before the picture: give the picture a moment if it is not there yet.
    for attempt in $(seq 20); do
        screenshot "$main" "$shots/first-frame.png"
        field_top=$(first_dark_row "$shots/first-frame.png")
        if [ "$field_top" -gt 0 ]; then
            head_row=$(head_row_in_middle_column "$shots/first-frame.png" "$field_top")
            [ "$head_row" -gt 0 ] && break
        fi
        kill -CONT "$app_pid"
        sleep 0.01
        kill -STOP "$app_pid"
    done
    kill -CONT "$app_pid"

    [[ "$title" =~ ^LENGTH:\ ([0-9]+)\ {4}SPEED:\ ([0-9]+)\ mph$ ]] ||
        fail "first frame's title is \"$title\""
    local length="${BASH_REMATCH[1]}" speed="${BASH_REMATCH[2]}"
    ((length >= 1)) || fail "first frame's title shows length $length"
    [ "$speed" = "$(speed_for_length "$length")" ] ||
        fail "first frame's title shows $speed mph at length $length"
    [ "$field_top" -gt 0 ] && [ "$head_row" -gt 0 ] ||
        fail "the first frame does not show the bear's head facing up in column 17, rows 12 to 1"
    note "first frame (read on try $attempt): head at [17, $head_row], field from ${field_top}" \
        "pixels down, title \"$title\""

    check_whole_field_in_view "$shots/first-frame.png" "$window_width" \
        "$((window_height - field_top))" "$field_top"

    # Only what is on the screen: a window larger than a small screen runs off its edges.
    local width height
    width=$(identify -format '%w' "$shots/first-frame.png")
    height=$(identify -format '%h' "$shots/first-frame.png")
    local area=$((width * (height - field_top)))
    local black
    black=$(count_colour "$shots/first-frame.png" "${width}x$((height - field_top))+0+$field_top" black 1%)
    # Five candles and the head cover at most about 6000 pixels of the field.
    ((black * 100 >= area * 96)) || fail "the field is not black: $black of $area pixels are"
}

close_top10_at_game_over() {
    local main="$1" top10 title lines
    top10=$(wait_for_window 60 '^Top 10$')
    screenshot "$top10" "$shots/top10.png"
    lines=$(count_text_lines "$shots/top10.png")
    ((lines >= 11)) || fail "the Top 10 shows $lines lines of text, not its headings and ten rows"
    title=$(xdo getwindowname "$main")
    [[ "$title" =~ ^LENGTH:\ ([0-9]+)\ {4}SPEED:\ [0-9]+\ mph$ ]] ||
        fail "title at game over is \"$title\""
    final_length="${BASH_REMATCH[1]}"
    ((final_length >= 1)) || fail "length at game over is $final_length"
    note "game over at length $final_length"
    wait_for_focus "$top10" "the Top 10"
    xdo key Return
    wait_until 20 "the Top 10 to close" window_not_shown '^Top 10$'
}

last_frame_shows_head_at_top_edge() {
    screenshot "$1" "$shots/last-frame.png"
    head_up_at "$shots/last-frame.png" "$2" 17 1
}

# Opens an item of the "Menu" menu with the mouse: the menu bar's second item, then the
# item's row in the menu that drops down (0 About, 1 Help, 2 Top 10).
open_menu_item() {
    local main="$1" field_top="$2" index="$3"
    screenshot "$main" "$shots/menu-bar.png"
    local items
    items=$(menu_items "$shots/menu-bar.png" "$field_top")
    [ "$(wc -l <<<"$items")" -eq 3 ] || fail "the menu bar does not show three items: $items"
    local left right window_x window_y
    read -r left right < <(sed -n 2p <<<"$items")
    read -r window_x window_y _ _ < <(window_geometry "$main")
    click_at $((window_x + (left + right) / 2)) $((window_y + field_top / 2))

    local menu menu_x menu_y menu_width menu_height
    menu=$(wait_for_popup_menu 20 glimmertail)
    read -r menu_x menu_y menu_width menu_height < <(window_geometry "$menu")
    click_at $((menu_x + menu_width / 2)) $((menu_y + menu_height * (2 * index + 1) / 6))
}

# Checks from its screenshot that a box with the About and Help look shows as a player expects:
# mostly maroon, with lines of white text on it. Where each thing sits is the window tests' work.
check_classic_look() {
    local file="$1" name width height maroon glyphs
    name=$(basename "$file" .png)
    width=$(identify -format '%w' "$file")
    height=$(identify -format '%h' "$file")
    maroon=$(count_colour "$file" "${width}x${height}+0+0" "$MAROON" 2%)
    ((maroon * 100 >= width * height * 60)) ||
        fail "$name: only $maroon of $((width * height)) pixels are maroon"
    glyphs=$(count_white_glyphs "$file")
    # About's three lines alone hold over fifty letters.
    ((glyphs >= 30)) || fail "$name: $glyphs white letters, not lines of white text"
    note "$name: maroon, with $glyphs white letters"
}

# Opens a box from the menu, checks its look, and closes it with Return.
# Usage: visit_dialog MAIN FIELD_TOP MENU_INDEX TITLE
visit_dialog() {
    local main="$1" field_top="$2" index="$3" title="$4"
    open_menu_item "$main" "$field_top" "$index"
    local dialog
    dialog=$(wait_for_window 20 "^$title\$")
    wait_for_focus "$dialog" "the $title box"
    screenshot "$dialog" "$shots/$title.png"
    check_classic_look "$shots/$title.png"
    xdo key Return
    wait_until 20 "the $title box to close" window_not_shown "^$title\$"
}

close_like_a_close_button() {
    local main="$1" status=0
    "$request_window_close" "$main"
    wait_until 30 "the program to end after its window was closed" process_gone "$app_pid"
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

check_score_file() {
    local file="$work/config/glimmertail/tapervine.ini"
    [ -f "$file" ] || fail "no score file at $file"
    cp "$file" "$shots/tapervine.ini"
    expect_entry "$file" 1 name "$PLAYER"
    expect_entry "$file" 1 rek "$final_length"
    local slot
    for slot in $(seq 2 10); do
        expect_entry "$file" "$slot" name -
        expect_entry "$file" "$slot" rek 0
    done
    expect_entry "$file" 11 name "$PLAYER"
    note "score file: slot 1 holds $PLAYER with $final_length, slot 11 names $PLAYER"
}

start_program
answer_name_prompt "$PLAYER"

main=$(wait_for_window 60 '^LENGTH: ')
check_first_frame "$main"
field_top=$(first_dark_row "$shots/first-frame.png")

final_length=0
close_top10_at_game_over "$main"
wait_until 20 "the last frame to show the head at the top edge, [17, 1]" \
    last_frame_shows_head_at_top_edge "$main" "$field_top"

visit_dialog "$main" "$field_top" 0 About
visit_dialog "$main" "$field_top" 1 Help

close_like_a_close_button "$main"
check_score_file
echo "The game played through: name, first frame, game over, Top 10, About, Help, close, scores."
