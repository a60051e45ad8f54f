#!/usr/bin/env bash
# The command line answers without a display: help, the version, mistakes, a start where no
# display can be opened, bad recordings given to --replay, and --replay --check of the recordings
# kept in tests/recordings. With --under-wine, the Windows program answers the same under Wine (in
# the prefix WINEPREFIX names), on its standard output and error as when started from a terminal;
# a Windows program needs no display to be told, so that case is left out.
# Usage: command_line.sh [--under-wine] GLIMMERTAIL
set -uo pipefail
run=()
if [ "${1:-}" = --under-wine ]; then
    run=(wine)
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    shift
fi
glimmertail="$1"
failures=0
recordings="$(cd "$(dirname "$0")/../recordings" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A score file the replays must leave alone: not read, not written, no lock made beside it. (The
# Windows program keeps its file under %APPDATA%, which this does not watch.)
mkdir -p "$work/config/glimmertail"
printf '[1]\nname=Anna\nrek=42\n' >"$work/config/glimmertail/tapervine.ini"
export XDG_CONFIG_HOME="$work/config"
score_files_before="$(cd "$work/config/glimmertail" && find . -printf '%p %s %T@\n' | sort)"

# Runs the program with no display at all; checks its status and that its output matches.
expect() {
    local what="$1" status="$2" stream="$3" pattern="$4"
    shift 4
    local out err actual
    out="$(mktemp)" err="$(mktemp)"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "${run[@]}" "$glimmertail" "$@" \
        >"$out" 2>"$err"
    actual=$?
    local text
    text="$(cat "$([ "$stream" = stdout ] && echo "$out" || echo "$err")")"
    if [ "$actual" -ne "$status" ]; then
        echo "FAIL: $what: exit status $actual, expected $status"
        failures=$((failures + 1))
    elif ! grep -qE -- "$pattern" <<<"$text"; then
        echo "FAIL: $what: $stream does not match '$pattern':"
        sed 's/^/    /' <<<"$text"
        failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
    rm -f "$out" "$err"
}

expect "--help" 0 stdout '--seed <number>' --help
expect "-h" 0 stdout '^Usage: ' -h
expect "--version" 0 stdout '^glimmertail [0-9]+\.[0-9]+' --version
expect "an unknown option" 2 stderr "Unknown option 'bogus'" --bogus
expect "an unknown option shows the usage" 2 stderr '^Usage: ' --bogus
expect "a seed that is not a number" 2 stderr 'seed must be a whole number' --seed twelve
expect "a stray argument" 2 stderr "unexpected argument 'extra'" extra
expect "--check without --replay" 2 stderr 'check needs --replay' --check

# Bad recordings: a message naming the file and what is wrong, status 1, no window.
head='glimmertail-recording 1\nseed 5\nname Cy\n'
printf '' >"$work/empty.txt"
printf "${head}at 3 le" >"$work/cut.txt"
printf "${head}at 3 jump\nover 9 1\nend\n" >"$work/garbled.txt"
printf 'glimmertail-recording 7\nseed 5\nname Cy\nover 9 1\nend\n' >"$work/later.txt"
printf "${head}over 9 1\nat 9 new-game\nend\n" >"$work/after-the-end.txt"
head -c 9000000 /dev/zero | tr '\0' '\n' >"$work/huge.txt"
expect "an empty recording" 1 stderr 'empty.txt: the recording is empty' --replay "$work/empty.txt"
expect "a recording cut short" 1 stderr 'cut short' --replay "$work/cut.txt"
expect "a garbled recording" 1 stderr 'line 4 is not a command' --replay "$work/garbled.txt"
expect "a recording of a later format" 1 stderr 'later version of Glimmertail \(format 7\)' \
    --replay "$work/later.txt"
expect "commands after the last game over" 1 stderr 'commands after its last game over' \
    --replay "$work/after-the-end.txt"
expect "a huge recording" 1 stderr 'too large' --replay "$work/huge.txt"
# Larger than memory, and sparse: refused by its size, never read.
printf "${head}" >"$work/sparse.txt"
truncate -s 100G "$work/sparse.txt"
expect "a recording larger than memory" 1 stderr 'sparse.txt: the recording is too large' \
    --replay "$work/sparse.txt"
# As Notepad saves it: with UTF-8's mark and Windows line ends, and without its last line break.
printf '\xEF\xBB\xBF' >"$work/notepad.txt"
sed 's/$/\r/' "$recordings/linux-two-games.txt" >>"$work/notepad.txt"
truncate -s -2 "$work/notepad.txt"
expect "a recording saved by Notepad" 0 stdout '^game 2: length' --replay "$work/notepad.txt" --check
expect "a missing recording" 1 stderr 'no such file' --replay "$work/missing.txt"
expect "a bad recording checked" 1 stderr 'cut short' --replay "$work/cut.txt" --check
for recording in "$recordings"/*.txt; do
    games=$(grep -c '^over ' "$recording")
    expect "$(basename "$recording") checked" 0 stdout \
        "^game ${games}: length [0-9]+, board [0-9a-f]{16}\$" --replay "$recording" --check
done
score_files_after="$(cd "$work/config/glimmertail" && find . -printf '%p %s %T@\n' | sort)"
if [ "$score_files_after" != "$score_files_before" ]; then
    echo "FAIL: a replay touched the score file's folder:"
    diff <(echo "$score_files_before") <(echo "$score_files_after") | sed 's/^/    /'
    failures=$((failures + 1))
fi

if [ ${#run[@]} -ne 0 ]; then
    expect "/? on Windows" 0 stdout '^Usage: ' '/?'
else
    # A path is bytes: one that is not UTF-8 names its own file.
    cp "$recordings/linux-two-games.txt" "$work/caf"$'\xe9'".txt"
    expect "a path that is not UTF-8" 0 stdout '^game 2: length' \
        --replay "$work/caf"$'\xe9'".txt" --check
    expect "no display" 1 stderr '^glimmertail: cannot open a display\.'
    expect "no display, with a seed" 1 stderr 'cannot open a display' --seed 7
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures command-line checks failed"
    exit 1
fi
