#!/usr/bin/env bash
# Plays the real program natively on a headless Wayland compositor (sway), as a player on a
# Wayland desktop would, with a fresh config folder: answers the name prompt, lets the snake run
# into the top edge, sees the game over saved and closes its Top 10, starts a game whose title
# follows its new speed tick by tick, and quits with Ctrl+Q; the score file then holds both games.
# Then every other way a Wayland desktop ends a program must save the table too: the compositor's
# close request for the window, SIGTERM, SIGHUP, and the compositor going away. To tell the exit's
# save from the game over's, the file is removed after the game over: the way out must write it
# again. The file being the truth, it writes the table it finds, none, with the player's name in
# slot 11: the game's result went into the file at its end, and the player removed it since.
#
# Usage: play_on_wayland.sh GLIMMERTAIL OUTPUT_DIR
# The program's output, the compositor's log and the screenshots stay in OUTPUT_DIR.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/x11_driver.sh
source "$here/../../scripts/lib/x11_driver.sh"
expect_arguments 2 "GLIMMERTAIL OUTPUT_DIR" "$@"
glimmertail="$1"
out="$2"
# shellcheck source=../../scripts/lib/wayland_driver.sh
source "$here/../../scripts/lib/wayland_driver.sh"

for tool in sway swaymsg wtype grim jq setpriv; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/lib/common.sh installs it)"
done

readonly APP_ID=io.github.glimmertail.Glimmertail
readonly MAIN_TITLE='^LENGTH: [0-9]+    SPEED: [0-9]+ mph$'

work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-wayland.XXXXXX")"
app_pid=""
finish() {
    local status=$?
    trap - EXIT
    if [ "$status" -ne 0 ] && [ -n "$SWAY_PID" ] && ! process_gone "$SWAY_PID"; then
        sway_tree >"$out/tree-at-failure.json" 2>&1 || true
        wayland_screenshot "$work/shots/screen-at-failure.png" 2>/dev/null &&
            cp "$work/shots/screen-at-failure.png" "$out/" || true
    fi
    end_processes "$app_pid" "$SWAY_PID"
    cp "$work/sway.log" "$out/sway.log" 2>/dev/null || true
    rm -rf "$work"
    if [ "$status" -ne 0 ]; then
        echo "The program's output, the compositor's log and the screenshots are kept in $out" >&2
    fi
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

set_run_time_limit 400
mkdir -p "$out"
rm -f "$out"/*.log "$out"/*.png "$out"/*.ini "$out"/*.json

choose_player
start_sway "$work"
note "sway on $WAYLAND_SOCKET, as $(if [ ${#AS_PLAYER[@]} -gt 0 ]; then echo "$WAYLAND_TEST_USER"; else id -un; fi)"
player_folder "$work/shots"
player_folder "$work/bin"
# A copy the player can run wherever the build lies.
cp "$glimmertail" "$work/bin/glimmertail"
chmod 755 "$work/bin/glimmertail"
# The same for LeakSanitizer's suppressions, which it must read or give up.
player_lsan_options="${LSAN_OPTIONS:-}"
if [[ "$player_lsan_options" =~ (^|:)suppressions=([^:]*) ]]; then
    cp "${BASH_REMATCH[2]}" "$work/bin/lsan.supp"
    chmod 644 "$work/bin/lsan.supp"
    player_lsan_options="${player_lsan_options/suppressions=${BASH_REMATCH[2]}/suppressions=$work/bin/lsan.supp}"
fi

# Starts the program for a case, natively on Wayland, with the case's own config folder.
# Usage: start_program CASE
start_program() {
    case_name="$1"
    player_folder "$work/$case_name"
    player_folder "$work/$case_name/config"
    # The sanitizers' options pass through, so a checked build is judged as its tests are.
    start_as_player QT_QPA_PLATFORM=wayland XDG_CONFIG_HOME="$work/$case_name/config" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        LSAN_OPTIONS="$player_lsan_options" \
        "$work/bin/glimmertail" >"$out/$case_name.log" 2>&1
    app_pid=$!
}

score_file() {
    echo "$work/$case_name/config/glimmertail/tapervine.ini"
}

# Usage: expect_entry SECTION KEY VALUE WHEN
expect_entry() {
    local file value
    file=$(score_file)
    [ -f "$file" ] || fail "$case_name: no score file $4"
    value=$(ini_value "$file" "$1" "$2")
    if [ "$value" != "$3" ]; then
        cp "$file" "$out/$case_name.ini"
        fail "$case_name: score file $4: [$1] $2 is \"$value\", expected \"$3\""
    fi
}

main_window_shown() {
    wayland_window_shown "$APP_ID" "$MAIN_TITLE"
}

# Waits for the prompt, types the name over the one offered, and answers with Return. Qt can
# miss the very first keys while it is still taking the window's focus from the compositor, so
# the keys wait a moment after a lone Shift; the score file shows the name that arrived.
type_name_at_prompt() {
    wait_until 60 "the name prompt" wayland_window_shown "$APP_ID" '^Name$'
    wait_for_wayland_focus 20 '^Name$'
    press -s 200 -d 30 "$1" -k Return
    wait_until 60 "the game's window" main_window_shown
}

# Like wait_until, but only says whether the command succeeded in time.
# Usage: wait_until_or_not SECONDS COMMAND [ARGS...]
wait_until_or_not() {
    local deadline=$(($(now_us) + $1 * 1000000))
    shift
    until "$@"; do
        (($(now_us) < deadline)) || return 1
        sleep "$E2E_POLL_SECONDS"
    done
}

# Presses keys whose effect does not add up when repeated, until the check sees it: keys that
# arrive while Qt is still taking the focus over from the compositor can be missed.
# Usage: press_until WHAT CHECK -- WTYPE_ARGUMENTS...
press_until() {
    local what="$1" check="$2" attempt
    shift 3
    for attempt in 1 2 3 4 5; do
        press "$@"
        if wait_until_or_not 10 "$check"; then
            return 0
        fi
    done
    fail "$case_name: $what did not happen after five tries"
}

# Waits for the prompt and keeps the name it offers (Return does nothing in the game's window).
keep_offered_name() {
    wait_until 60 "the name prompt" wayland_window_shown "$APP_ID" '^Name$'
    wait_for_wayland_focus 20 '^Name$'
    press_until "the game's window" main_window_shown -- -k Return
}

# The length the title shows.
title_length() {
    window_titles "$APP_ID" | sed -nE 's/^LENGTH: ([0-9]+)    SPEED: [0-9]+ mph$/\1/p' | head -n 1
}

# Waits for the game over's Top 10 and prints the length the title showed then.
game_over_length() {
    wait_until 60 "the Top 10 at the game over" wayland_window_shown "$APP_ID" '^Top 10$'
    local length
    length=$(title_length)
    [[ "$length" =~ ^[0-9]+$ ]] && ((length >= 1)) ||
        fail "$case_name: the title at the game over is \"$(window_titles "$APP_ID")\""
    echo "$length"
}

top10_closed() {
    wayland_window_not_shown "$APP_ID" '^Top 10$'
}

close_top10() {
    wait_for_wayland_focus 20 '^Top 10$'
    press_until "the Top 10's closing" top10_closed -- -k Return
    wait_for_wayland_focus 20 "$MAIN_TITLE"
}

# Waits for the program to end; fails unless its status is the one given.
# Usage: expect_end STATUS WHAT
expect_end() {
    local status=0
    wait_until 30 "the program to end after $2" process_gone "$app_pid"
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq "$1" ] || fail "$case_name: the program ended with status $status after $2"
}

# The speed the title shows for a step interval: 10000 over it, rounded (no halves arise here).
speed_for() {
    echo $(((10000 + $1 / 2) / $1))
}

expected_speed=0
title_shows_expected_speed() {
    window_titles "$APP_ID" | grep -qE "^LENGTH: [0-9]+    SPEED: $expected_speed mph$"
}

program_ended() {
    process_gone "$app_pid"
}

# --- One run played through: two games, a Top 10 closed, Ctrl+Q, the file. ---
play_through() {
    start_program play
    type_name_at_prompt Zed
    wayland_screenshot "$work/shots/playing.png"
    cp "$work/shots/playing.png" "$out/playing.png"

    local first second
    first=$(game_over_length)
    # Saved at the game over, before its Top 10 showed; slot 11 holds the name.
    expect_entry 1 name Zed "at the game over"
    expect_entry 1 rek "$first" "at the game over"
    expect_entry 11 name Zed "at the game over"
    wayland_window_floats "$APP_ID" '^Top 10$' ||
        fail "the Top 10 is not a dialog of the game's window: sway tiles it"
    wayland_screenshot "$work/shots/top10.png"
    cp "$work/shots/top10.png" "$out/top10.png"
    close_top10
    note "first game over at length $first, saved; its Top 10 closed"

    # A new game (at 400 ms a step) made three steps faster, 10 ms each: the title shows the new
    # speed from the next tick on. F2 starts afresh, so the keys may be pressed again.
    expected_speed=$(speed_for $((400 - 3 * 10)))
    press_until "the title's $expected_speed mph" title_shows_expected_speed -- \
        -k F2 -k KP_Add -k KP_Add -k KP_Add
    note "the title follows the ticks: SPEED: $expected_speed mph"
    second=$(game_over_length)
    close_top10

    press_until "the end on Ctrl+Q" program_ended -- -M ctrl -k q -m ctrl
    expect_end 0 "Ctrl+Q"
    local high=$first low=$second
    if ((second > first)); then
        high=$second low=$first
    fi
    expect_entry 1 rek "$high" "after Ctrl+Q"
    expect_entry 2 rek "$low" "after Ctrl+Q"
    expect_entry 2 name Zed "after Ctrl+Q"
    expect_entry 3 name - "after Ctrl+Q"
    expect_entry 11 name Zed "after Ctrl+Q"
    note "Ctrl+Q ended the program with status 0; the file holds both games ($first, $second)"
}

# --- The other ways out: each after a game over, with the file removed behind the program. ---
# The player's name comes from the file, as the last player's, and is kept at the prompt.
# Usage: end_case NAME PLAYER HOW, HOW being close, TERM, HUP or compositor.
end_case() {
    local name="$1" player="$2" how="$3" length
    player_folder "$work/$name"
    player_folder "$work/$name/config"
    player_folder "$work/$name/config/glimmertail"
    printf '[11]\nname=%s\nrek=0\n' "$player" >"$work/$name/config/glimmertail/tapervine.ini"
    start_program "$name"
    keep_offered_name
    length=$(game_over_length)
    close_top10
    expect_entry 1 rek "$length" "at the game over"
    rm -f "$(score_file)"
    case "$how" in
        close)
            # What the window's close button, or the desktop's "close window", asks.
            as_player timeout 20 swaymsg "[app_id=\"$APP_ID\"] kill" >/dev/null
            expect_end 0 "the compositor's close request"
            ;;
        compositor)
            kill -KILL "$SWAY_PID"
            wait "$SWAY_PID" 2>/dev/null || true
            SWAY_PID=""
            # Qt's own verdict on a lost display.
            expect_end 1 "the compositor went away"
            ;;
        *)
            kill "-$how" "$app_pid"
            expect_end 0 "SIG$how"
            ;;
    esac
    expect_entry 1 name - "after the way out ($how)"
    expect_entry 1 rek 0 "after the way out ($how)"
    expect_entry 11 name "$player" "after the way out ($how)"
    note "$name: the table was saved on the way out (the game's length $length at its end)"
}

play_through
end_case close-request Amy close
end_case sigterm Bo TERM
end_case sighup Cy HUP
# Last: it takes the compositor away.
end_case compositor-gone Dee compositor
echo "Played on Wayland: name, game over saved, Top 10, the title's speed, Ctrl+Q, the file;" \
    "saved on the close request, SIGTERM, SIGHUP and a lost compositor."
