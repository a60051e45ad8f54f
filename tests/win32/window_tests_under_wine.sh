#!/usr/bin/env bash
# Runs the Windows front-end's own tests under Wine on a private X server with a window manager:
# the dialogs open for real, and the tests read them back while they are up.
#
# Usage: window_tests_under_wine.sh WIN32_WINDOW_TESTS_EXE   (WINEPREFIX names the prefix)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/wine_desktop.sh
source "$here/../../scripts/lib/wine_desktop.sh"
expect_arguments 1 "WIN32_WINDOW_TESTS_EXE" "$@"

begin_wine_run window-tests 480

start_wine_desktop "$work"
wine "$1"
