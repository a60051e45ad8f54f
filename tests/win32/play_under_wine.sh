#!/usr/bin/env bash
# Plays one game of the Windows program under Wine as a player would, with real key presses on a
# private X server under a window manager: answers the name prompt, pauses, slows the game down,
# walks the menu with F10 and the arrows, which must not steer, and opens Help with F1 while the
# first game runs on behind it into the top wall; then starts a new game with F2, sees the title
# follow the ticks, steers the snake onto a candle by what the screen shows, speeds up and lets it
# run into a wall, closes the Top 10, closes the window with Alt+F4, and reads the score file the
# game left in the prefix's %APPDATA%. On a screen smaller than the field
# (E2E_SCREEN_SIZE), the whole field must be in view, scaled down.
#
# Usage: play_under_wine.sh GLIMMERTAIL_EXE SCREENSHOT_DIR   (WINEPREFIX names the prefix)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="$here/../../assets"
# shellcheck source=../../scripts/lib/wine_desktop.sh
source "$here/../../scripts/lib/wine_desktop.sh"
expect_arguments 2 "GLIMMERTAIL_EXE SCREENSHOT_DIR" "$@"
glimmertail="$1"
shots="$2"

readonly PLAYER=Zed
readonly SLOWER_PRESSES=60  # 10 ms each: from 400 ms a step to 1000, time to see and steer
readonly FASTER_PRESSES=60

begin_wine_run wine 480 "$shots"

rm -f "$shots"/*.ini
sprite_colours "$assets" >"$work/colours"

# The speed the title shows for an interval: 10000 over it, to the nearest whole number.
speed_for() {
    awk -v interval="$1" 'BEGIN { printf "%d", 10000 / interval + 0.5 }'
}

title_of() {
    xdo getwindowname "$1" 2>/dev/null || true
}

title_is() {
    [ "$(title_of "$1")" = "$2" ]
}

# The canvas under the menu bar, from a screenshot of the main window: sets field_top,
# canvas_width and canvas_height.
read_canvas() {
    field_top=$(first_dark_row "$1")
    ((field_top > 0)) || fail "no black field under a menu bar in $1"
    canvas_width=$(identify -format '%w' "$1")
    canvas_height=$(($(identify -format '%h' "$1") - field_top))
}

# Prints "COLUMN ROW" of the bear's head on a fresh screenshot, or nothing.
head_cell() {
    screenshot "$1" "$work/now.png"
    field_cells "$work/now.png" "$canvas_width" "$canvas_height" "$field_top" "$work/colours" |
        awk '$3 == "head" { print $1, $2; exit }'
}

length_shown() {
    local title
    title=$(title_of "$1")
    [[ "$title" =~ ^LENGTH:\ ([0-9]+) ]] && echo "${BASH_REMATCH[1]}"
}

length_at_least_two() {
    local length
    length=$(length_shown "$1")
    [ -n "$length" ] && ((length >= 2))
}

# Paused, the picture holds still: the head, a candle to steer to, and the field in view.
read_first_frame() {
    local main="$1"
    screenshot "$main" "$shots/first-frame.png"
    read_canvas "$shots/first-frame.png"
    check_whole_field_in_view "$shots/first-frame.png" "$canvas_width" "$canvas_height" "$field_top"
    field_cells "$shots/first-frame.png" "$canvas_width" "$canvas_height" "$field_top" \
        "$work/colours" >"$work/first-cells"
    read -r head_column head_row < <(awk '$3 == "head" { print $1, $2; exit }' "$work/first-cells")
    [ "${head_column:-}" = 17 ] ||
        fail "the first frame does not show the head in column 17: $(cat "$work/first-cells")"
    # The nearest candle two cells or more from the walls, so neither a step seen late nor the
    # steps before the game is paused again run into one.
    read -r target_column target_row < <(awk -v c="$head_column" -v r="$head_row" '
        $3 == "candle" && $1 >= 3 && $1 <= 32 && $2 >= 3 && $2 <= 22 {
            d = ($1 > c ? $1 - c : c - $1) + ($2 > r ? $2 - r : r - $2)
            if (!best || d < best) { best = d; target = $1 " " $2 }
        }
        END { print target }' "$work/first-cells")
    [ -n "${target_column:-}" ] || fail "no candle off the edges: $(cat "$work/first-cells")"
    note "first frame: head at [$head_column, $head_row], steering to the candle at [$target_column, $target_row]"
}

# Steers by what the screen shows: across to the candle's column, then along it to its row.
# With a snake of one, turning straight back is safe, so a step seen late costs nothing.
steer_onto_candle() {
    local main="$1" last="" column row key moved
    while ! length_at_least_two "$main"; do
        if [ -n "$E2E_RUN_DEADLINE_US" ] && (($(now_us) >= E2E_RUN_DEADLINE_US)); then
            fail "the run's time ran out steering to [$target_column, $target_row]"
        fi
        read -r column row < <(head_cell "$main") || true
        if [ -z "${column:-}" ] || [ "$column $row" = "$last" ]; then
            continue
        fi
        last="$column $row"
        if ((column < target_column)); then
            key=Right
        elif ((column > target_column)); then
            key=Left
        elif ((row < target_row)); then
            key=Down
        else
            key=Up
        fi
        length_at_least_two "$main" && break
        xdo key "$key"
    done
    moved=$(length_shown "$main")
    note "ate a candle: length $moved"
}

# Closes the Top 10 shown at a game over; sets final_length, which must be at least MINIMUM.
close_top10_at_game_over() {
    local main="$1" minimum="$2" top10 lines title
    top10=$(wait_for_window 120 '^Top 10$')
    screenshot "$top10" "$shots/top10.png"
    lines=$(count_text_rows "$shots/top10.png")
    ((lines >= 11)) || fail "the Top 10 shows $lines lines of text, not its headings and ten rows"
    title=$(title_of "$main")
    [[ "$title" =~ ^LENGTH:\ ([0-9]+)\ {4}SPEED:\ [0-9]+\ mph$ ]] ||
        fail "title at game over is \"$title\""
    # A fatal step does not grow the snake: the title's length is the result.
    final_length="${BASH_REMATCH[1]}"
    ((final_length >= minimum)) || fail "length at game over is $final_length"
    note "game over at length $final_length"
    wait_for_focus "$top10" "the Top 10"
    xdo key Return
    wait_until 30 "the Top 10 to close" window_not_shown '^Top 10$'
}

# The last frame shows the head on the field's edge, where it ran into the wall; given a COLUMN,
# at the top of that column.
check_head_at_wall() {
    local main="$1" expected_column="${2:-}" column row
    screenshot "$main" "$shots/last-frame.png"
    read -r column row < <(field_cells "$shots/last-frame.png" "$canvas_width" "$canvas_height" \
        "$field_top" "$work/colours" | awk '$3 == "head" { print $1, $2; exit }') || true
    [ -n "${column:-}" ] || fail "no head in the last frame"
    ((column == 1 || column == 34 || row == 1 || row == 24)) ||
        fail "the head stopped at [$column, $row], not at a wall"
    if [ -n "$expected_column" ]; then
        ((column == expected_column && row == 1)) ||
            fail "the head stopped at [$column, $row], not at the top of column $expected_column"
    fi
    note "the head stopped at the wall, at [$column, $row]"
}

# The first game, slowed down and paused, goes straight up. F10 opens the menu and the arrows walk
# it: none may steer, and the last, Left, would turn the snake towards the left wall. F1 then opens
# Help while the game runs: the clock goes on behind the dialog, so the snake reaches the top wall
# and the game over's Top 10 comes up over Help.
first_game_under_help() {
    local main="$1"
    xdo key --delay 250 F10 Right Down Up Left Escape Escape
    xdo key Pause F1
    wait_for_window 60 '^Help$' >/dev/null
    close_top10_at_game_over "$main" 1
    window_shown '^Help$' || fail "Help was gone when the Top 10 closed"
    first_length=$final_length
    wait_for_focus "$(visible_window '^Help$')" "Help"
    xdo key Return
    wait_until 30 "Help to close" window_not_shown '^Help$'
    check_head_at_wall "$main" "$head_column"
    note "the menu's arrows did not steer; the game ran on under Help to length $first_length"
}

check_score_file() {
    local file
    file="$(score_file)"
    [ -f "$file" ] || fail "no score file at $file"
    cp "$file" "$shots/tapervine.ini"
    # Both games' results, the longer first.
    local longer=$((final_length > first_length ? final_length : first_length))
    local shorter=$((final_length > first_length ? first_length : final_length))
    expect_entry "$file" 1 name "$PLAYER"
    expect_entry "$file" 1 rek "$longer"
    expect_entry "$file" 2 name "$PLAYER"
    expect_entry "$file" 2 rek "$shorter"
    local slot
    for slot in $(seq 3 10); do
        expect_entry "$file" "$slot" name -
        expect_entry "$file" "$slot" rek 0
    done
    expect_entry "$file" 11 name "$PLAYER"
    grep -q $'\r$' "$file" || fail "the score file does not end its lines as Windows does"
    note "score file: slots 1 and 2 hold $PLAYER with $longer and $shorter, slot 11 names $PLAYER"
}

start_wine_desktop "$work"
rm -rf "$(dirname "$(score_file)")"  # the first run on this machine: no table yet
# A fixed seed lays the candles the same way every run, so every run steers the same way.
start_windows_program "$shots/glimmertail.log" "$glimmertail" --seed 7
# Wine's first window in a fresh prefix takes its time.
answer_name_prompt "$PLAYER" 180

main=$(wait_for_window 120 '^LENGTH: ')
xdo key Pause
title_is "$main" "LENGTH: 1    SPEED: 25 mph" || fail "the first title is \"$(title_of "$main")\""
xdo key --repeat "$SLOWER_PRESSES" --delay 20 minus
read_first_frame "$main"
first_length=0
final_length=0
first_game_under_help "$main"

# A new game, paused at once: the same speed as at the start, slowed down again.
xdo key F2 Pause
xdo key --repeat "$SLOWER_PRESSES" --delay 20 minus
read_first_frame "$main"

# Resumed, the title follows the first tick: the speed for 400 ms plus the presses.
interval=$((400 + 10 * SLOWER_PRESSES))
xdo key Pause
wait_until 30 "the title to show the slower speed" \
    title_is "$main" "LENGTH: 1    SPEED: $(speed_for "$interval") mph"
steer_onto_candle "$main"

# Paused again while the plus keys take 10 ms each off the interval, then on to the wall.
xdo key Pause
xdo key --repeat "$FASTER_PRESSES" --delay 20 KP_Add
xdo key Pause

close_top10_at_game_over "$main" 2
# The tick that ended the game set the title once the Top 10 was closed: each candle took 25 ms
# off the interval, each plus key 10.
speed=$(speed_for $((interval - 25 * (final_length - 1) - 10 * FASTER_PRESSES)))
wait_until 30 "the title to show the last step's speed" \
    title_is "$main" "LENGTH: $final_length    SPEED: $speed mph"
check_head_at_wall "$main"
close_with_alt_f4 "$main"
check_score_file
echo "The Windows game played through: name, pause, menu keys, Help over a running game, new game," \
    "speed, steering, candle, wall, Top 10, Alt+F4, scores."
