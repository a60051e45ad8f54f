# shellcheck shell=bash
# Plays the Windows program under Wine on a private X server, framed by a window manager as a
# Windows desktop frames it, and reads its field back from screenshots. Shared by the Windows
# end-to-end tests, the bench and the picture scripts: source this, which brings x11_driver.sh with
# it. Every wait here is bounded.

# shellcheck source=x11_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/x11_driver.sh"

# Wine's own messages off, and no offer to install its .NET or browser into the prefix.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# The prefix's Windows user folder, where %APPDATA% lies.
wine_user_folder() {
    echo "$WINEPREFIX/drive_c/users/$(id -un)"
}

# %APPDATA%\Glimmertail\tapervine.ini, as a path here.
score_file() {
    echo "$(wine_user_folder)/AppData/Roaming/Glimmertail/tapervine.ini"
}

# Ends every Wine process of the prefix (only this test's run there) and its server.
end_wine() {
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
}

# Waits until the prefix's Windows session has wound down: every process it ran gone, the system
# processes it started (services, device drivers, the desktop) ended after them, and its server
# exited. A Wine command started earlier would join a server that is still tearing those down, and
# may find a service or a drive gone under it. Usage: wait_for_wine_to_wind_down WHAT
wait_for_wine_to_wind_down() {
    timeout 120 wineserver -w || fail "Wine's server did not wind down after $1"
}

# An X server and a window manager for the run; a Wine server left from an earlier run would hold
# on to the display it was started for, so none is left running.
# Usage: start_wine_desktop WORK_DIR
start_wine_desktop() {
    : "${WINEPREFIX:?WINEPREFIX names the Wine prefix of the build tree}"
    export WINEPREFIX
    end_wine
    start_xvfb "$1"
    note "X server on display $DISPLAY"
    start_window_manager "$1"
}

# The way out of every run, whatever its outcome: Wine, the program (APP_PID), the window manager
# (WM_PID) and the X server (XVFB_PID) ended, the prefix's score folder and WORK_DIR removed.
# Usage: end_wine_desktop WORK_DIR
end_wine_desktop() {
    end_wine
    end_processes "${APP_PID:-}" "${WM_PID:-}" "${XVFB_PID:-}"
    rm -rf "$(dirname "$(score_file)")" "$1"
}

# Begins a run: a fresh work folder in `work`, no processes yet, the run bounded to SECONDS,
# SHOTS (when given) emptied of the last run's pictures and logs, and end_wine_run as the way out
# on exit, INT and TERM. A script with more to undo on the way out defines undo_run, which runs
# while Wine and the desktop are still up.
# Usage: begin_wine_run NAME SECONDS [SHOTS]
begin_wine_run() {
    work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-$1.XXXXXX")"
    WINE_RUN_SHOTS="${3:-}"
    APP_PID=""
    XVFB_PID=""
    WM_PID=""
    trap end_wine_run EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    set_run_time_limit "$2"
    if [ -n "$WINE_RUN_SHOTS" ]; then
        mkdir -p "$WINE_RUN_SHOTS"
        rm -f "$WINE_RUN_SHOTS"/*.png "$WINE_RUN_SHOTS"/*.log
    fi
}

# The way out of a run begun with begin_wine_run, whatever its outcome.
end_wine_run() {
    local status=$?
    trap - EXIT
    if [ -n "$WINE_RUN_SHOTS" ]; then
        picture_at_failure "$status" "$WINE_RUN_SHOTS"
    fi
    if declare -F undo_run >/dev/null; then
        undo_run
    fi
    end_wine_desktop "$work"
    if [ "$status" -ne 0 ] && [ -n "$WINE_RUN_SHOTS" ]; then
        echo "Screenshots and the program's output are kept in $WINE_RUN_SHOTS" >&2
    fi
    exit "$status"
}

# Whether the game's box (caption "Glimmertail") tells of a failed save: its first line exactly
# FIRST_LINE, then the system's reason in words on a line of its own. BOX_TEXT_EXE reads a box's
# text. Usage: failed_save_box_says BOX_TEXT_EXE FIRST_LINE
failed_save_box_says() {
    local text reason
    text="$(wine "$1" Glimmertail 2>/dev/null | tr -d '\r')"
    reason="$(sed -n 2p <<<"$text")"
    [ "$(head -n 1 <<<"$text")" = "$2" ] && [ -n "$reason" ] && [[ "$reason" != Error\ [0-9]* ]] &&
        [ "$(wc -l <<<"$text")" -eq 2 ]
}

# Starts a Windows program under Wine; sets APP_PID, which ends with the program and gives its
# exit status. Usage: start_windows_program LOG PROGRAM [ARGUMENTS...]
start_windows_program() {
    local log="$1"
    shift
    wine "$@" >"$log" 2>&1 &
    APP_PID=$!
}

# Closes the program's main window with Alt+F4, as a player does; the program must end by itself,
# with status 0. Usage: close_with_alt_f4 MAIN_WINDOW
close_with_alt_f4() {
    local main="$1" status=0
    wait_for_focus "$main" "the main window"
    xdo key alt+F4
    wait_until 60 "the program to end after Alt+F4" process_gone "$APP_PID"
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# The average colour of each sprite over its cell, drawn on black as the field draws it: a cell of
# the field is whichever is nearest. Prints "KIND RED GREEN BLUE" a line.
# Usage: sprite_colours ASSETS_DIR
sprite_colours() {
    local kind file
    for kind in head:BearUp.ico candle:Candle.ico body:BodyCandle.bmp; do
        file="$1/${kind#*:}"
        [[ "$file" == *.ico ]] && file="$file[0]"
        convert "$file" -background black -alpha remove -alpha off -crop 30x30+0+0 +repage \
            -scale '1x1!' -depth 8 txt:- |
            awk -F'[,:() ]+' -v kind="${kind%%:*}" 'NR == 2 { print kind, $3, $4, $5 }'
    done
}

# What each cell of the field holds, read from a screenshot by the cells' average colours:
# "COLUMN ROW KIND" for each cell that holds a head, a candle or a body candle.
# Usage: field_cells FILE CANVAS_WIDTH CANVAS_HEIGHT FIELD_TOP COLOURS_FILE
field_cells() {
    local scale width height
    scale=$(awk -v w="$2" -v h="$3" 'BEGIN {
        s = w / 1022; if (h / 722 < s) s = h / 722; if (s > 1) s = 1; print s }')
    width=$(awk -v s="$scale" 'BEGIN { printf "%d", 1020 * s + 0.5 }')
    height=$(awk -v s="$scale" 'BEGIN { printf "%d", 720 * s + 0.5 }')
    convert "$1" -crop "${width}x${height}+0+$4" +repage -scale '34x24!' -depth 8 txt:- |
        awk -F'[,:() ]+' -v colours="$5" '
            BEGIN {
                while ((getline line < colours) > 0) {
                    split(line, f, " "); kinds[++n] = f[1]; r[n] = f[2]; g[n] = f[3]; b[n] = f[4]
                    if (!faintest || f[2] + f[3] + f[4] < faintest) faintest = f[2] + f[3] + f[4]
                }
            }
            NR > 1 && $3 + $4 + $5 >= faintest / 3 {
                best = 0
                for (i = 1; i <= n; i++) {
                    d = ($3 - r[i]) ^ 2 + ($4 - g[i]) ^ 2 + ($5 - b[i]) ^ 2
                    if (!best || d < nearest) { best = i; nearest = d }
                }
                print $1 + 1, $2 + 1, kinds[best]
            }'
}

# How many lines of dark text a screenshot of a light window shows (count_text_lines), for the
# thin, smoothed face Wine draws: lighter greys count as ink, and each line is thickened by a pixel
# above and below so its letters' gaps do not split it.
count_text_rows() {
    count_text_lines "$1" 60% 14 Rectangle:1x3
}
