#!/usr/bin/env bash
# A Wayland desktop without Qt's Wayland platform plugin: the game says so and names the package,
# rather than blaming the display. The plugin is hidden from a copy of the program by a qt.conf
# beside it that points Qt at plugin folders of the test's own; a socket that only listens stands
# in for the compositor, since the program gives up before it speaks to it.
#
# Usage: wayland_plugin_missing.sh GLIMMERTAIL LISTENING_SOCKET QT_PLUGIN_FOLDER
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "usage: $0 GLIMMERTAIL LISTENING_SOCKET QT_PLUGIN_FOLDER" >&2
    exit 2
fi
glimmertail="$1"
listening_socket="$2"
system_plugins="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/x11_driver.sh
source "$here/../../scripts/lib/x11_driver.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-plugin.XXXXXX")"
listener_pid=""
app_pid=""
XVFB_PID=""
finish() {
    local status=$?
    trap - EXIT
    end_processes "$app_pid" "$listener_pid" "$XVFB_PID"
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
set_run_time_limit 100

# Two copies: one whose Qt finds no platform plugin at all, one that finds only X11's.
for kind in none x11-only; do
    mkdir -p "$work/$kind/bin" "$work/$kind/plugins/platforms"
    cp "$glimmertail" "$work/$kind/bin/glimmertail"
    printf '[Paths]\nPlugins=%s\n' "$work/$kind/plugins" >"$work/$kind/bin/qt.conf"
done
ln -s "$system_plugins/platforms/libqxcb.so" "$work/x11-only/plugins/platforms/"

mkdir -m 700 "$work/runtime"
"$listening_socket" "$work/runtime/wayland-test" &
listener_pid=$!
socket_made() { [ -S "$work/runtime/wayland-test" ]; }
wait_until 20 "the socket to listen" socket_made

failures=0
# Usage: check WHAT STATUS PATTERN [NOT_PATTERN] -- ENVIRONMENT...
# Runs the copy with no plugins under the given environment, with no X display.
check() {
    local what="$1" status="$2" pattern="$3" not_pattern="$4"
    shift 5
    local actual=0
    env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" "$@" \
        timeout 20 "$work/none/bin/glimmertail" >"$work/out" 2>"$work/err" || actual=$?
    if [ "$actual" -ne "$status" ] || ! grep -qE -- "$pattern" "$work/err" ||
        { [ -n "$not_pattern" ] && grep -qE -- "$not_pattern" "$work/err"; }; then
        echo "FAIL: $what: status $actual, expected $status; standard error:"
        sed 's/^/    /' "$work/err"
        failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}

readonly NAMES_PLUGIN="Wayland platform plugin is not installed.*package qt6-wayland"
check "a compositor answers, no plugin: the plugin is named" 1 "$NAMES_PLUGIN" \
    "cannot open a display" -- WAYLAND_DISPLAY=wayland-test
check "the same, asked for Wayland" 1 "$NAMES_PLUGIN" "cannot open a display" -- \
    WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
check "the same, with the socket's whole path" 1 "$NAMES_PLUGIN" "" -- \
    WAYLAND_DISPLAY="$work/runtime/wayland-test"
check "no compositor behind the name: no display" 1 "^glimmertail: cannot open a display" \
    "qt6-wayland" -- WAYLAND_DISPLAY=wayland-gone
check "X11 asked for: no display" 1 "^glimmertail: cannot open a display" "qt6-wayland" -- \
    WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=xcb

# With an X server beside the compositor (XWayland) the game falls back to X11, and says why.
start_xvfb "$work"
env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
    WAYLAND_DISPLAY=wayland-test DISPLAY="$DISPLAY" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
    "$work/x11-only/bin/glimmertail" >"$work/out" 2>"$work/err" &
app_pid=$!
note_shown() { grep -q "running through X11.*install the package qt6-wayland" "$work/err"; }
wait_until 60 "the note that the game runs through X11" note_shown
echo "ok: through XWayland, a note names the package"
# The name prompt is up: ending the program now leaves nothing behind.
kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program on X11 ended with status $status: $(cat "$work/err")"

if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
