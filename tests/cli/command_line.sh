#!/usr/bin/env bash
# The command line answers without a display: help, the version, mistakes, and a start where no
# display can be opened. With --under-wine, the Windows program answers the same under Wine (in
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
if [ ${#run[@]} -ne 0 ]; then
    expect "/? on Windows" 0 stdout '^Usage: ' '/?'
else
    expect "no display" 1 stderr '^glimmertail: cannot open a display\.'
    expect "no display, with a seed" 1 stderr 'cannot open a display' --seed 7
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures command-line checks failed"
    exit 1
fi
