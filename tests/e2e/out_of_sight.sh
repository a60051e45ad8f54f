# shellcheck shell=bash
# A game minimized while it runs waits for the player: however long the window stays minimized,
# the snake does not move, no game over comes and nothing is saved; restored, the title is as it
# was and Pause takes the game on. Shared by the Linux and Windows end-to-end tests, which play
# under a window manager: source x11_driver.sh first.

window_mapped() {
    [[ "$(xwininfo_bounded -id "$1" 2>/dev/null || true)" =~ Map\ State:\ IsViewable ]]
}

window_unmapped() {
    ! window_mapped "$1"
}

# The window at the place and size it had: a window manager may first map a restored window
# somewhere else and move it back after.
window_at() {
    [ "$(window_geometry "$1")" = "$2" ]
}

# True once a fresh screenshot of the window (into NOW) differs from REFERENCE: the snake moved.
# Usage: field_moved WINDOW REFERENCE NOW
field_moved() {
    local width height
    screenshot "$1" "$3"
    width=$(identify -format '%w' "$2")
    height=$(identify -format '%h' "$2")
    [ "$(identify -format '%wx%h' "$3")" = "${width}x${height}" ] || return 1
    (($(count_differences "$3" "${width}x${height}+0+0" "$2" 5%) > 20))
}

# The pace of the running game in WINDOW as this machine plays it, in microseconds: the time
# between two steps seen on screen, or the clock's INTERVAL_MS when that is longer (the screen is
# read late at times). A slow machine makes it longer. Sets PACE_US.
# Usage: measure_pace WINDOW INTERVAL_MS WORK_DIR
measure_pace() {
    local main="$1" interval_ms="$2" work="$3" started
    screenshot "$main" "$work/still.png"
    wait_until 60 "the snake to move" field_moved "$main" "$work/still.png" "$work/moved.png"
    started=$(now_us)
    cp "$work/moved.png" "$work/still.png"
    wait_until 60 "the snake to move again" field_moved "$main" "$work/still.png" "$work/moved.png"
    PACE_US=$(($(now_us) - started))
    if ((PACE_US < interval_ms * 1000)); then
        PACE_US=$((interval_ms * 1000))
    fi
}

# Waits twice as long as STEPS steps take at PACE_US.
wait_out_steps() {
    local waited_us=$((2 * $1 * PACE_US))
    note "waiting $((waited_us / 1000)) ms, twice what $1 steps take"
    sleep "$((waited_us / 1000000)).$(printf '%06d' $((waited_us % 1000000)))"
}

# Paused, not over: Pause takes the game on from where it stopped, and pauses it again.
check_pause_goes_on() {
    local main="$1" work="$2"
    screenshot "$main" "$work/still.png"
    xdo key Pause
    wait_until 60 "the snake to move after Pause" field_moved "$main" "$work/still.png" \
        "$work/moved.png"
    xdo key Pause
}

# The game in WINDOW runs at INTERVAL_MS a step, its snake heading for a wall at most STEPS steps
# away; SCORE_FILE is where a game over would save. Minimizes the window, waits twice as long as
# the snake would need to reach the wall at the pace it was seen to move, restores it and checks
# the game waited.
# Usage: check_game_waits_while_minimized WINDOW STEPS INTERVAL_MS SCORE_FILE WORK_DIR
check_game_waits_while_minimized() {
    local main="$1" steps="$2" interval_ms="$3" score_file="$4" work="$5"
    local title
    measure_pace "$main" "$interval_ms" "$work"
    title=$(xdo getwindowname "$main")
    [[ "$title" =~ ^LENGTH: ]] || fail "the title before minimizing is \"$title\""

    local geometry
    geometry=$(window_geometry "$main")
    xdo windowminimize "$main"
    wait_until 30 "the window to be minimized" window_unmapped "$main"
    note "minimized at \"$title\""
    wait_out_steps "$steps"
    window_unmapped "$main" || fail "the window came back by itself while minimized"
    [ ! -e "$score_file" ] || fail "a game over was saved while the window was minimized"
    window_not_shown '^Top 10$' || fail "the Top 10 came up while the window was minimized"

    xdo windowactivate "$main" || true
    wait_until 30 "the window to be restored" window_mapped "$main"
    wait_until 30 "the window to be back at $geometry" window_at "$main" "$geometry"
    wait_for_focus "$main" "the restored main window"
    [ "$(xdo getwindowname "$main")" = "$title" ] ||
        fail "the title changed from \"$title\" to \"$(xdo getwindowname "$main")\" while minimized"
    window_not_shown '^Top 10$' || fail "the Top 10 came up when the window was restored"
    [ ! -e "$score_file" ] || fail "a game over was saved while the window was minimized"

    check_pause_goes_on "$main" "$work"
    note "the game waited while minimized and went on with Pause"
}
