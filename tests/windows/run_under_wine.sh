#!/bin/sh
# Runs a Windows test program under Wine, headless, in the prefix WINEPREFIX names (the build
# tree's own), with Wine's own messages off. With --make-prefix it makes that prefix instead,
# once: later calls find it made.
set -eu
: "${WINEPREFIX:?WINEPREFIX names the build tree's Wine prefix}"
export WINEPREFIX
export WINEDEBUG=-all
# No display: the tests open no window. No prompt to install Wine's .NET and browser either.
unset DISPLAY WAYLAND_DISPLAY
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ "${1:-}" = --make-prefix ]; then
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i
        wineserver -w
    fi
    exit 0
fi
exec wine "$@"
