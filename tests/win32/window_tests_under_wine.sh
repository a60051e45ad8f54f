#!/usr/bin/env bash
# Runs the Windows front-end's own tests under Wine on a private X server with a window manager:
# the dialogs open for real, and the tests read them back while they are up.
#
# Usage: window_tests_under_wine.sh WIN32_WINDOW_TESTS_EXE   (WINEPREFIX names the prefix)
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 WIN32_WINDOW_TESTS_EXE" >&2
    exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../e2e/x11_driver.sh
source "$here/../e2e/x11_driver.sh"
# shellcheck source=wine_desktop.sh
source "$here/wine_desktop.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-window-tests.XXXXXX")"
APP_PID=""
XVFB_PID=""
WM_PID=""

finish() {
    local status=$?
    trap - EXIT
    end_wine
    end_processes "${WM_PID:-}" "${XVFB_PID:-}"
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

start_wine_desktop "$work"
wine "$1"
