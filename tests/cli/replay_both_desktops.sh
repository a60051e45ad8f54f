#!/usr/bin/env bash
# One recording, both desktops: each recording is played back with --replay --check by the Linux
# program and by the Windows program under Wine (in the prefix WINEPREFIX names), and both must
# print the same lines, a line for each game over the recording holds.
# Usage: replay_both_desktops.sh LINUX_PROGRAM WINDOWS_PROGRAM RECORDING...
set -uo pipefail
linux="$1" windows="$2"
shift 2
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -x "$linux" ]; then
    echo "FAIL: no Linux program at $linux: build the Linux tree first (scripts/test does)"
    exit 1
fi

failures=0
for recording in "$@"; do
    name="$(basename "$recording")"
    games=$(grep -c '^over ' "$recording")
    on_linux="$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$linux" --replay "$recording" --check)"
    linux_status=$?
    on_windows="$(env -u DISPLAY timeout 120 wine "$windows" --replay "$recording" --check)"
    windows_status=$?
    if [ "$linux_status" -ne 0 ] || [ "$windows_status" -ne 0 ]; then
        echo "FAIL: $name: exit status $linux_status on Linux, $windows_status on Windows"
        failures=$((failures + 1))
    elif [ "$(grep -cE '^game [0-9]+: length [0-9]+, board [0-9a-f]{16}$' <<<"$on_linux")" \
        -ne "$games" ]; then
        echo "FAIL: $name: not a line for each of its $games games on Linux:"
        sed 's/^/    /' <<<"$on_linux"
        failures=$((failures + 1))
    elif [ "$on_linux" != "$on_windows" ]; then
        echo "FAIL: $name plays back differently:"
        diff <(echo "$on_linux") <(echo "$on_windows") | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok: $name, on both desktops:"
        sed 's/^/    /' <<<"$on_linux"
    fi
done
[ "$failures" -eq 0 ]
