#!/usr/bin/env bash
# Runs two copies of the real program at once on one private X server and one score file, as a
# player who opened the game twice would: each copy plays a game to its end, then both are closed
# the way a close button does, first one and then the other, and again in the other order. Both
# results must be in the file each time, with the name of the copy closed last in slot 11.
#
# Usage: two_copies.sh GLIMMERTAIL REQUEST_WINDOW_CLOSE OUTPUT_DIR
# The copies' output and the files they left stay in OUTPUT_DIR; a failure says so.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/x11_driver.sh
source "$here/../../scripts/lib/x11_driver.sh"
expect_arguments 3 "GLIMMERTAIL REQUEST_WINDOW_CLOSE OUTPUT_DIR" "$@"
glimmertail="$1"
request_window_close="$2"
out="$3"

work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-e2e-two.XXXXXX")"
declare -A pid_of=()
XVFB_PID=""

finish() {
    local status=$?
    trap - EXIT
    end_processes "${pid_of[@]}" "$XVFB_PID"
    rm -rf "$work"
    if [ "$status" -ne 0 ]; then
        echo "The copies' output and their files are kept in $out" >&2
    fi
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

set_run_time_limit 200
mkdir -p "$out"
rm -f "$out"/*.log "$out"/*.ini

# The id of a shown window of the copy whose title matches, or nothing.
window_of() {
    xdo search --all --onlyvisible --pid "${pid_of[$1]}" --name "$2" 2>/dev/null | head -n 1 || true
}

shown_by() {
    [ -n "$(window_of "$1" "$2")" ]
}

not_shown_by() {
    ! shown_by "$1" "$2"
}

# Prints the id of the copy's window once it shows. Usage: wait_for_window_of PLAYER TITLE_REGEX
wait_for_window_of() {
    wait_until 60 "$1's window titled /$2/" shown_by "$1" "$2"
    window_of "$1" "$2"
}

# Starts a copy for the player in the round's folders and answers its name prompt.
start_copy() {
    local dir="$1" player="$2" prompt
    env -i PATH="$PATH" HOME="$dir/home" LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
        XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" XDG_STATE_HOME="$dir/state" \
        XDG_RUNTIME_DIR="$dir/runtime" \
        "$glimmertail" >"$out/$round-$player.log" 2>&1 &
    pid_of[$player]=$!
    prompt=$(wait_for_window_of "$player" '^Name$')
    xdo windowfocus --sync "$prompt"
    wait_for_focus "$prompt" "$player's name prompt"
    xdo type --delay 40 "$player"
    xdo key Return
}

# Waits for the copy's game to end on its own (the snake runs into the top edge) and notes the
# length its title shows then.
wait_for_game_over() {
    local player="$1" main title
    wait_for_window_of "$player" '^Top 10$' >/dev/null
    main=$(window_of "$player" '^LENGTH: ')
    title=$(xdo getwindowname "$main")
    [[ "$title" =~ ^LENGTH:\ ([0-9]+)\ {4}SPEED:\ [0-9]+\ mph$ ]] ||
        fail "$round: $player's title at game over is \"$title\""
    length_of[$player]="${BASH_REMATCH[1]}"
    note "$round: $player's game ended at length ${length_of[$player]}"
}

# Closes the copy's Top 10 with Return, once no other window can come up and take the keys.
close_top10() {
    local player="$1" top10
    top10=$(window_of "$player" '^Top 10$')
    xdo windowfocus --sync "$top10"
    wait_for_focus "$top10" "$player's Top 10"
    xdo key Return
    wait_until 20 "$player's Top 10 to close" not_shown_by "$player" '^Top 10$'
}

close_copy() {
    local player="$1" status=0
    "$request_window_close" "$(window_of "$player" '^LENGTH: ')"
    wait_until 30 "$player's copy to end after its window was closed" process_gone "${pid_of[$player]}"
    wait "${pid_of[$player]}" || status=$?
    unset "pid_of[$player]"
    [ "$status" -eq 0 ] || fail "$round: $player's copy ended with status $status"
}

ini_value() {
    awk -v section="$2" -v key="$3" '
        /^\[.*\]$/ { current = substr($0, 2, length($0) - 2); next }
        current == section && index($0, "=") > 0 {
            if (substr($0, 1, index($0, "=") - 1) == key) { print substr($0, index($0, "=") + 1); exit }
        }' "$1"
}

# Both results in slots 1 and 2, the longer first, and the copy closed last named in slot 11.
check_file() {
    local file="$1" closed_last="$2"
    [ -f "$file" ] || fail "$round: no score file"
    cp "$file" "$out/$round.ini"
    local found expected
    found=$(for slot in 1 2; do
        echo "$(ini_value "$file" "$slot" rek) $(ini_value "$file" "$slot" name)"
    done)
    expected=$(for player in Ann Bea; do
        echo "${length_of[$player]} $player"
    done | sort -s -k1,1nr)
    if [ "${length_of[Ann]}" = "${length_of[Bea]}" ]; then
        # Equal lengths keep the order they were saved in: either may come first.
        found=$(sort <<<"$found")
        expected=$(sort <<<"$expected")
    fi
    [ "$found" = "$expected" ] ||
        fail "$round: slots 1 and 2 hold \"$(tr '\n' ';' <<<"$found")\", not both results; kept as $round.ini"
    [ "$(ini_value "$file" 3 rek)" = 0 ] || fail "$round: slot 3 is not empty"
    [ "$(ini_value "$file" 11 name)" = "$closed_last" ] ||
        fail "$round: slot 11 names \"$(ini_value "$file" 11 name)\", not $closed_last"
}

start_xvfb "$work"
note "X server on display $DISPLAY"
for order in "Ann Bea" "Bea Ann"; do
    read -r closed_first closed_last <<<"$order"
    round="$closed_first-closed-first"
    dir="$work/$round"
    mkdir -p "$dir/home" "$dir/config" "$dir/cache" "$dir/state"
    mkdir -m 700 "$dir/runtime"
    declare -A length_of=()

    # Both copies are open, and both games run, before either game ends: the first copy waits,
    # stopped, while the second starts.
    start_copy "$dir" Ann
    kill -STOP "${pid_of[Ann]}"
    start_copy "$dir" Bea
    kill -CONT "${pid_of[Ann]}"
    wait_for_game_over Ann
    wait_for_game_over Bea
    close_top10 Ann
    close_top10 Bea
    close_copy "$closed_first"
    close_copy "$closed_last"
    check_file "$dir/config/glimmertail/tapervine.ini" "$closed_last"
    note "$round: both results kept, $closed_last named last"
done
echo "Two copies at once kept both results, whichever was closed last."
