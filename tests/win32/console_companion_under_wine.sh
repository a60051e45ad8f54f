#!/usr/bin/env bash
# The game from a command prompt, as a player types it: "glimmertail" in a folder holding
# glimmertail.exe and glimmertail.com, at cmd's interactive prompt. cmd runs the .com (found
# first), which runs the game and waits for it: the game's text comes before the next command's,
# and %ERRORLEVEL% holds the game's status. --version, --bogus, --replay ... --check of a recording
# and of a missing file, each once with the output sent to a pipe and once in a console (a
# terminal, through a pseudo-terminal). A folder with a space in its name, as Program Files has.
#
# Usage: console_companion_under_wine.sh GLIMMERTAIL_EXE GLIMMERTAIL_COM RECORDING
set -uo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 GLIMMERTAIL_EXE GLIMMERTAIL_COM RECORDING" >&2
    exit 2
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-companion.XXXXXX")"
trap 'rm -rf "$work"' EXIT
folder="$work/Glimmer tail"
mkdir -p "$folder"
cp "$1" "$folder/glimmertail.exe"
cp "$2" "$folder/glimmertail.com"
cp "$3" "$folder/game.txt"
games=$(grep -c '^over ' "$3")
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Each command between two markers, its status after it; 99 before it, so that a status left
# unset shows.
commands=(
    "glimmertail --version"
    "glimmertail --bogus"
    "glimmertail --replay game.txt --check"
    "glimmertail --replay missing.txt --check"
)
{
    printf '@echo off\r\n'
    printf 'cd /d "%s"\r\n' "$(winepath -w "$folder")"
    for i in "${!commands[@]}"; do
        printf 'cmd /c exit 99\r\n'
        printf 'echo ==begin %d\r\n' "$i"
        printf '%s\r\n' "${commands[$i]}"
        printf 'echo ==status %d %%ERRORLEVEL%%\r\n' "$i"
    done
    printf 'exit\r\n'
} >"$work/typed.txt"

# The output as text: without the terminal's carriage returns and control sequences.
plain() {
    tr -d '\r' <"$1" | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g'
}

# What one command printed, between its markers.
section() {
    plain "$1" | awk -v i="$2" '
        index($0, "==begin " i) { inside = 1; next }
        index($0, "==status " i " ") { inside = 0 }
        inside'
}
status_of() {
    plain "$1" | sed -n "s/.*==status $2 \\([0-9]*\\).*/\\1/p" | tail -1
}

# Usage: expect OUTPUT WHERE INDEX STATUS PATTERN
expect() {
    local output="$1" where="$2" i="$3" status="$4" pattern="$5"
    local actual text
    actual="$(status_of "$output" "$i")"
    text="$(section "$output" "$i")"
    if [ "$actual" != "$status" ]; then
        fail "$where: '${commands[$i]}' left %ERRORLEVEL% at '$actual', not $status"
    elif ! grep -qE -- "$pattern" <<<"$text"; then
        fail "$where: '${commands[$i]}' printed, before the next command:"
        sed 's/^/    /' <<<"$text"
    else
        echo "ok: $where: '${commands[$i]}', '$pattern' then status $status"
    fi
}

check_all() {
    local output="$1" where="$2"
    expect "$output" "$where" 0 0 '^glimmertail [0-9]+\.[0-9]+$'
    expect "$output" "$where" 1 2 "^glimmertail: Unknown option 'bogus'\\.$"
    expect "$output" "$where" 2 0 '^game 1: length [0-9]+, board [0-9a-f]{16}$'
    local lines
    lines=$(section "$output" 2 | grep -cE '^game [0-9]+: length ')
    [ "$lines" -eq "$games" ] || fail "$where: the check printed $lines games, not $games"
    expect "$output" "$where" 3 1 'missing\.txt'
}

# Output to a pipe: the game is given the companion's own handles.
timeout 300 wine cmd <"$work/typed.txt" >"$work/pipe.txt" 2>&1
check_all "$work/pipe.txt" "to a pipe"

# In a console: Wine gives cmd one on the pseudo-terminal, and the game's text must reach it.
TYPED="$work/typed.txt" timeout 300 script -qefc 'wine cmd <"$TYPED"' "$work/console.txt" \
    >/dev/null 2>&1 </dev/null
check_all "$work/console.txt" "in a console"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "From cmd, the companion waited for the game and passed on its text and status."
