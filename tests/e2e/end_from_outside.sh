#!/usr/bin/env bash
# Ends the real program from outside its window, as a logout or `kill` (SIGTERM), a closed
# terminal (SIGHUP), Ctrl+C (SIGINT), the desktop session's end or the X server's own end does,
# at several moments of a run on a private X server with a fresh config folder. Each way must end
# the program with status 0 (Qt's own 1 when the X server went away) and leave the score file
# whole, holding what closing the window would have written.
#
# To tell the exit's save from the one at game over, the file is replaced behind the program's
# back after the game over, as a sync tool would: the exit must then keep the table it finds,
# since the game's result is saved already, fill in the slots it lacks, keep the stranger's lines,
# and name the player in slot 11.
#
# Usage: end_from_outside.sh GLIMMERTAIL SESSION_MANAGER_STUB OUTPUT_DIR
# The program's output and the files it left stay in OUTPUT_DIR; a failure says so.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/x11_driver.sh
source "$here/../../scripts/lib/x11_driver.sh"
expect_arguments 3 "GLIMMERTAIL SESSION_MANAGER_STUB OUTPUT_DIR" "$@"
glimmertail="$1"
session_manager_stub="$2"
out="$3"

readonly PLAYER=Zed

# Each case: its name, the moment the program is told to end, how (the signals sent then, one
# right after the other, "session" for the session manager's logout, or "xserver" for the X
# server going away, after which Qt ends the program with status 1), and a twist.
# Moments:
#   prompt     while the name prompt is up: the program ends before any game, the file untouched
#   top10      while the Top 10 shows the game just over
#   idle       after the game over, its Top 10 closed
# Twists:
#   nohup      the program starts with SIGHUP ignored, and a SIGHUP must not end it
#   read-only  the file is made read-only before the end, so the save fails: the failure must
#              go to standard error, not to an error box that would hold the program up
readonly CASES=(
    "sigterm           idle    TERM      -"
    "sighup            idle    HUP       -"
    "sigint            idle    INT       -"
    "at-the-prompt     prompt  TERM      -"
    "at-the-top10      top10   TERM      -"
    "two-in-a-row      idle    TERM,INT  -"
    "nohup-keeps-on    idle    TERM      nohup"
    "failed-save       top10   TERM      read-only"
    "session-end       idle    session   -"
    "session-top10     top10   session   -"
    "session-failed    idle    session   read-only"
    "x-server-gone     idle    xserver   -"
)

work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-e2e-exit.XXXXXX")"
app_pid=""
stub_pid=""
XVFB_PID=""

finish() {
    local status=$?
    trap - EXIT
    end_processes "$app_pid" "$stub_pid" "$XVFB_PID"
    rm -rf "$work"
    if [ "$status" -ne 0 ]; then
        echo "The program's output and its files are kept in $out" >&2
    fi
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

set_run_time_limit 400
mkdir -p "$out"
rm -f "$out"/*.log "$out"/*.ini

address_written() {
    [ -s "$1" ]
}

# Starts a session manager for the program to join; sets session_address.
start_session_manager() {
    local dir="$1"
    mkdir -p "$dir"
    "$session_manager_stub" "$dir/session-address" >"$out/$case_name-session.log" 2>&1 &
    stub_pid=$!
    wait_until 20 "the session manager to listen" address_written "$dir/session-address"
    # Its address on this machine only; it lets no other host in.
    session_address=$(tr ',' '\n' <"$dir/session-address" | grep '^local/' | head -n 1)
    [ -n "$session_address" ] || fail "the session manager gave no local address"
}

# Starts the program as a terminal would, or with SIGHUP ignored as nohup does, in the session
# manager's session if one is running. Usage: start_program CASE_DIR TWIST
start_program() {
    local dir="$1" twist="$2"
    # A background job of a script starts with SIGINT ignored; a program run from a terminal
    # does not.
    local env_arguments=("--default-signal=TERM,HUP,INT")
    if [ "$twist" = nohup ]; then
        env_arguments+=("--ignore-signal=HUP")
    fi
    if [ -n "$stub_pid" ]; then
        env_arguments+=("SESSION_MANAGER=$session_address")
    fi
    start_program_alone "$glimmertail" "$dir" "$out/$case_name.log" "${env_arguments[@]}"
    app_pid=$PROGRAM_PID
}

# The score file as the game writes it when slot 1 holds the given name and length and the other
# slots nothing, with the lines of a stranger's section, if given, after slot 1.
# Usage: expected_file NAME LENGTH [STRANGER_LINES]
expected_file() {
    printf '[1]\nname=%s\nrek=%s\n%s' "$1" "$2" "${3:-}"
    local slot
    for slot in $(seq 2 10); do
        printf '[%s]\nname=-\nrek=0\n' "$slot"
    done
    printf '[11]\nname=%s\nrek=0\n' "$PLAYER"
}

# Usage: expect_file FILE WHAT NAME LENGTH [STRANGER_LINES]
expect_file() {
    local file="$1" what="$2"
    shift 2
    [ -f "$file" ] || fail "$case_name: no score file $what"
    expected_file "$@" >"$work/expected.ini"
    cmp -s "$file" "$work/expected.ini" || {
        cp "$file" "$out/$case_name.ini"
        fail "$case_name: the score file $what is not as expected; it is kept as $case_name.ini"
    }
}

# Waits for the Top 10 of the game over; prints the length the title showed then.
game_over_length() {
    local main="$1" title
    wait_for_window 60 '^Top 10$' >/dev/null
    title=$(xdo getwindowname "$main")
    [[ "$title" =~ ^LENGTH:\ ([0-9]+)\ {4}SPEED:\ [0-9]+\ mph$ ]] ||
        fail "$case_name: the title at game over is \"$title\""
    echo "${BASH_REMATCH[1]}"
}

# What ends the program, for the messages.
ending() {
    if [ "$1" = session ]; then
        echo "the session's end"
    elif [ "$1" = xserver ]; then
        echo "the X server's end"
    else
        echo "SIG${1//,/ and SIG}"
    fi
}

session_manager_saw() {
    grep -qx "$1" "$out/$case_name-session.log"
}

# Sends the signals, one right after the other, or has the session manager end the session;
# then waits for the program to end with status 0.
end_program() {
    local how="$1" signal status=0 expected=0
    if [ "$how" = session ]; then
        wait_until 20 "the program to join the session" session_manager_saw registered
        kill -USR1 "$stub_pid"
    elif [ "$how" = xserver ]; then
        # Last of all: the other cases need the server.
        kill -KILL "$XVFB_PID"
        XVFB_PID=""
        expected=1
    else
        for signal in ${how//,/ }; do
            kill "-$signal" "$app_pid"
        done
    fi
    wait_until 30 "the program to end after $(ending "$how")" process_gone "$app_pid"
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq "$expected" ] || fail "$case_name: the program ended with status $status"
    if [ "$how" = session ]; then
        session_manager_saw saved || fail "$case_name: the program did not tell the session manager it saved"
        wait_until 20 "the session manager to end" process_gone "$stub_pid"
        stub_pid=""
    fi
}

run_case() {
    local moment="$2" how="$3" twist="$4"
    case_name="$1"
    local dir="$work/$case_name"
    local file="$dir/config/glimmertail/tapervine.ini"
    if [ "$how" = session ]; then
        start_session_manager "$dir"
    fi

    if [ "$moment" = prompt ]; then
        # A hand-made file that any save would change: a value in hex, CRLF, a comment.
        mkdir -p "$(dirname "$file")"
        printf '[11]\r\nname=Anna\r\nrek=0x1F\r\n; kept by hand\r\n' >"$file"
        local before
        before=$(od -c "$file")
        start_program "$dir" "$twist"
        wait_for_window 60 '^Name$' >/dev/null
        end_program "$how"
        [ "$(od -c "$file")" = "$before" ] || fail "$case_name: the score file was changed"
        note "$case_name: $(ending "$how") at the name prompt ended the program with status 0" \
            "and left the score file untouched"
        return
    fi

    start_program "$dir" "$twist"
    answer_name_prompt "$PLAYER"
    local main length
    main=$(wait_for_window 60 '^LENGTH: ')
    length=$(game_over_length "$main")
    # Saved at the game over, before its Top 10 showed.
    expect_file "$file" "at the game over" "$PLAYER" "$length"

    if [ "$moment" = idle ]; then
        wait_for_focus "$(visible_window '^Top 10$')" "the Top 10"
        xdo key Return
        wait_until 20 "the Top 10 to close" window_not_shown '^Top 10$'
    fi
    if [ "$twist" = nohup ]; then
        kill -HUP "$app_pid"
        sleep 1
        process_gone "$app_pid" && fail "$case_name: SIGHUP, ignored at start, ended the program"
    fi

    local stranger=$'[extra]\nkept=yes\n'
    printf '[1]\nname=Stale\nrek=1\n%s' "$stranger" >"$file"
    if [ "$twist" = read-only ]; then
        chmod a-w "$file"
        cp "$file" "$work/before.ini"
    fi
    end_program "$how"

    local when="after the game over"
    if [ "$moment" = top10 ]; then
        when="while the Top 10 was up"
    fi
    if [ "$twist" = read-only ]; then
        cmp -s "$file" "$work/before.ini" || fail "$case_name: the read-only score file was changed"
        grep -qxF "glimmertail: Unable to write to $file" "$out/$case_name.log" ||
            fail "$case_name: the failed save was not told on standard error"
        note "$case_name: $(ending "$how") $when ended the program with status 0 and told the" \
            "failed save on standard error"
        return
    fi
    expect_file "$file" "after $(ending "$how")" Stale 1 "$stranger"
    note "$case_name: $(ending "$how") $when ended the program and saved the table it found" \
        "(the game's length $length was saved at its end)"
}

start_xvfb "$work"
note "X server on display $DISPLAY"
for entry in "${CASES[@]}"; do
    # shellcheck disable=SC2086  # the fields are single words
    run_case $entry
done
echo "Every way of ending the program from outside saved the table, and ended it with status 0 where the program ended itself."
