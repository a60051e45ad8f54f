#!/usr/bin/env bash
# Runs a test program on a private X server under a window manager (Openbox), the way a desktop
# frames and places the game's windows: for what no offscreen test can see.
#
# Usage: under_window_manager.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/x11_driver.sh
source "$here/../../scripts/lib/x11_driver.sh"

command -v openbox >/dev/null || fail "openbox is not installed (scripts/lib/common.sh installs it)"

work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-wm.XXXXXX")"
XVFB_PID=""
WM_PID=""
finish() {
    local status=$?
    trap - EXIT
    end_processes "$WM_PID" "$XVFB_PID"
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$work/config" "$work/home"
mkdir -m 700 "$work/runtime"
start_xvfb "$work"

start_window_manager "$work"

env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    LSAN_OPTIONS="${LSAN_OPTIONS:-}" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="${TMPDIR:-/tmp}" \
    "$@"
