#!/usr/bin/env bash
# Ends the real program from outside while a box of its start is up, before its window has shown:
# the box saying that the results the last run kept are saved now, and the box saying that the
# recording cannot be written. A logout (SIGTERM) or a closed terminal (SIGHUP) then must end the
# program, with status 0 and the table saved, and the game's window must never open.
#
# Usage: end_during_start_box.sh GLIMMERTAIL OUTPUT_DIR
# The program's output and the files it left stay in OUTPUT_DIR; a failure says so.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/x11_driver.sh
source "$here/../../scripts/lib/x11_driver.sh"
expect_arguments 2 "GLIMMERTAIL OUTPUT_DIR" "$@"
glimmertail="$1"
out="$2"

readonly PLAYER=Zed
readonly BOX_TITLE='^Glimmertail$'
# The game's window: its title before the first step, then the length and speed.
readonly MAIN_TITLE='^(tapervine|LENGTH: .*)$'

# Each case: its name, the box up when the program is told to end, and the signal.
readonly CASES=(
    "kept-results-term   kept-results  TERM"
    "kept-results-hup    kept-results  HUP"
    "recording-term      recording     TERM"
    "recording-hup       recording     HUP"
)

work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-e2e-start-box.XXXXXX")"
app_pid=""
XVFB_PID=""

finish() {
    local status=$?
    trap - EXIT
    end_processes "$app_pid" "$XVFB_PID"
    rm -rf "$work"
    if [ "$status" -ne 0 ]; then
        echo "The program's output and its files are kept in $out" >&2
    fi
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

set_run_time_limit 200
mkdir -p "$out"
rm -f "$out"/*.log "$out"/*.ini

# Usage: start_program CASE_DIR [ARGUMENTS...]
start_program() {
    local dir="$1"
    shift
    start_program_alone "$glimmertail" "$dir" "$out/$case_name.log" \
        --default-signal=TERM,HUP,INT -- "$@"
    app_pid=$PROGRAM_PID
}

program_window() {
    xdo search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n 1 || true
}

# The sign the wait after the signal ends on: the program gone, or its game window open.
gone_or_window_open() {
    process_gone "$app_pid" || [ -n "$(program_window "$MAIN_TITLE")" ]
}

run_case() {
    local box="$2" signal="$3"
    case_name="$1"
    local dir="$work/$case_name"
    local file="$dir/config/glimmertail/tapervine.ini"
    local arguments=()
    if [ "$box" = kept-results ]; then
        # What a run that could not save at its end kept: Amy's 9.
        mkdir -p "$dir/state/glimmertail"
        printf '[run]\nresults=1\nplayer=Amy\n[1]\nname=Amy\nlength=9\n' \
            >"$dir/state/glimmertail/unsaved-results.ini"
    else
        # A file where the recording's folder should be.
        mkdir -p "$dir"
        echo "not a folder" >"$dir/not-a-folder"
        arguments=(--record "$dir/not-a-folder/run.txt")
    fi
    start_program "$dir" "${arguments[@]}"
    local prompt
    prompt=$(wait_for_window 60 '^Name$')
    wait_for_focus "$prompt" "the name prompt"
    xdo type --delay 40 "$PLAYER"
    xdo key Return
    wait_until 60 "the box of the start ($box)" window_shown "$BOX_TITLE"
    [ -z "$(program_window "$MAIN_TITLE")" ] || fail "$case_name: the game's window showed before its box"

    kill "-$signal" "$app_pid"
    wait_until 30 "the program to end after SIG$signal" gone_or_window_open
    process_gone "$app_pid" || fail "$case_name: after SIG$signal the box closed and the game's window opened"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "$case_name: the program ended with status $status"

    [ -f "$file" ] || fail "$case_name: no score file was saved"
    cp "$file" "$out/$case_name.ini"
    expect_entry "$file" 11 name "$PLAYER"
    if [ "$box" = kept-results ]; then
        expect_entry "$file" 1 name Amy
        expect_entry "$file" 1 rek 9
        [ ! -e "$dir/state/glimmertail/unsaved-results.ini" ] ||
            fail "$case_name: the kept results are still waiting, to be entered again"
    fi
    note "$case_name: SIG$signal while the $box box was up ended the program with status 0," \
        "its window never shown, and the table saved"
}

start_xvfb "$work"
note "X server on display $DISPLAY"
for entry in "${CASES[@]}"; do
    # shellcheck disable=SC2086  # the fields are single words
    run_case $entry
done
echo "A signal while a box of the start was up ended the program and saved the table, every time."
