#!/usr/bin/env bash
# The Windows program under Wine with the X server's keyboard set to layouts that lack a plus or a
# minus key of their own: French, whose "-" is on the 6 key, and Swiss German, whose "+" is
# Shift+1. On each, the key that types "-" slows the game by 10 ms a press and the key that types
# "+" speeds it up by 10 ms a press, one step a press, as the title shows. On the first, the game
# minimized while it runs waits for the player (out_of_sight.sh), and so does a game running when
# the machine wakes from sleep, as WAKE_FROM_SLEEP_EXE tells it.
#
# Usage: keyboards_under_wine.sh GLIMMERTAIL_EXE WAKE_FROM_SLEEP_EXE SCREENSHOT_DIR
#        (WINEPREFIX names the prefix)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/wine_desktop.sh
source "$here/../../scripts/lib/wine_desktop.sh"
# shellcheck source=../e2e/out_of_sight.sh
source "$here/../e2e/out_of_sight.sh"
expect_arguments 3 "GLIMMERTAIL_EXE WAKE_FROM_SLEEP_EXE SCREENSHOT_DIR" "$@"
glimmertail="$1"
wake_from_sleep="$2"
shots="$3"

readonly SLOWER_PRESSES=30  # from 400 ms a step to 700: 14 mph, where 10 would be two a press
readonly FASTER_PRESSES=20  # from 700 to 500: 20 mph, where 33 would be two a press

begin_wine_run keyboards 480 "$shots"

speed_for() {
    awk -v interval="$1" 'BEGIN { printf "%d", 10000 / interval + 0.5 }'
}

speed_shown() {
    local title
    title=$(xdo getwindowname "$1" 2>/dev/null || true)
    [[ "$title" =~ SPEED:\ ([0-9]+)\ mph$ ]] && echo "${BASH_REMATCH[1]}"
}

speed_is_not() {
    local speed
    speed=$(speed_shown "$1")
    [ -n "$speed" ] && [ "$speed" != "$2" ]
}

# Presses the key that types CHARACTER (an X key name: minus, plus) while the game is paused,
# resumes it until its first step shows the speed in the title, and pauses it again. The speed
# must be the one for INTERVAL.
# Usage: press_while_paused MAIN KEY_NAME PRESSES INTERVAL
press_while_paused() {
    local main="$1" key="$2" presses="$3" interval="$4" before shown
    before=$(speed_shown "$main")
    xdo key --repeat "$presses" --delay 20 "$key"
    xdo key Pause
    wait_until 30 "the title to show a new speed after $presses presses of \"$key\"" \
        speed_is_not "$main" "$before"
    xdo key Pause
    shown=$(speed_shown "$main")
    [ "$shown" = "$(speed_for "$interval")" ] ||
        fail "after $presses presses of \"$key\" the speed is $shown mph, not $(speed_for "$interval") (an interval of $interval ms)"
    note "$presses presses of \"$key\": $shown mph, $interval ms a step"
}

# Starts the game on the X server's current layout, named LAYOUT, and returns its main window.
start_game_on() {
    local prompt
    rm -rf "$(dirname "$(score_file)")"
    start_windows_program "$shots/glimmertail-$1.log" "$glimmertail" --seed 7
    prompt=$(wait_for_window 180 '^Name$')
    wait_for_focus "$prompt" "the name prompt"
    xdo key Return
    main=$(wait_for_window 120 '^LENGTH: ')
    wait_for_focus "$main" "the main window"
}

close_game() {
    close_with_alt_f4 "$main"
    end_wine
}

# The speed keys as a player of the layout finds them: 30 times "-", then 20 times "+".
speed_keys_on() {
    local layout="$1"
    setxkbmap -display "$DISPLAY" "$layout" || fail "the X server took no $layout layout"
    note "keyboard layout: $layout"
    start_game_on "$layout"
    xdo key Pause
    press_while_paused "$main" minus "$SLOWER_PRESSES" $((400 + 10 * SLOWER_PRESSES))
    press_while_paused "$main" plus "$FASTER_PRESSES" \
        $((400 + 10 * SLOWER_PRESSES - 10 * FASTER_PRESSES))
}

# A new game, heading up from the middle row twelve steps from the top wall, paused at once,
# slowed and let run.
new_slow_game() {
    xdo key F2 Pause
    xdo key --repeat "$SLOWER_PRESSES" --delay 20 minus
    xdo key Pause
}

# Woken from sleep while it runs, the game waits as when minimized, though it stays in view.
check_game_waits_after_wake() {
    local title
    measure_pace "$main" $((400 + 10 * SLOWER_PRESSES)) "$work"
    wine "$wake_from_sleep" || fail "the game was not told of the wake"
    title=$(xdo getwindowname "$main")
    screenshot "$main" "$work/woken.png"
    note "woken at \"$title\""
    wait_out_steps 12
    [ ! -e "$(score_file)" ] || fail "a game over was saved after the wake"
    window_not_shown '^Top 10$' || fail "the Top 10 came up after the wake"
    ! field_moved "$main" "$work/woken.png" "$work/moved.png" || fail "the snake moved after the wake"
    [ "$(xdo getwindowname "$main")" = "$title" ] || fail "the title changed after the wake"
    check_pause_goes_on "$main" "$work"
    note "the game waited after the wake and went on with Pause"
}

start_wine_desktop "$work"

speed_keys_on fr
new_slow_game
check_game_waits_while_minimized "$main" 12 $((400 + 10 * SLOWER_PRESSES)) "$(score_file)" "$work"
new_slow_game
check_game_waits_after_wake
close_game

speed_keys_on ch
close_game
echo "French and Swiss German keyboards change the speed a step a press; minimized or woken" \
    "from sleep, the game waited."
