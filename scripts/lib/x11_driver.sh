# shellcheck shell=bash
# Drives a program on a private X server as a player would, and reads its windows back as pictures.
# Shared by the end-to-end tests and by the scripts that make pictures and recordings: source it;
# do not run it. Every wait here is bounded.

E2E_POLL_SECONDS=0.02

# Ends the test with a message.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

note() {
    echo "-- $*"
}

now_us() {
    echo "${EPOCHREALTIME/./}"
}

# A whole run ends by itself before the test runner's own time limit would cut it off and leave
# its X server and program behind.
E2E_RUN_DEADLINE_US=""
set_run_time_limit() {
    E2E_RUN_DEADLINE_US=$(($(now_us) + $1 * 1000000))
}

# The start of every test script: tracing with E2E_DEBUG set, and the usage line and status 2
# unless the script was given COUNT arguments.
# Usage: expect_arguments COUNT "ARGUMENT NAMES" "$@"
expect_arguments() {
    local count="$1" names="$2"
    shift 2
    if [ -n "${E2E_DEBUG:-}" ]; then
        set -x
    fi
    if [ $# -ne "$count" ]; then
        echo "usage: $0 $names" >&2
        exit 2
    fi
}

# Runs a command until it succeeds; fails the test after the given seconds.
# Usage: wait_until SECONDS WHAT COMMAND [ARGS...]
wait_until() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$(($(now_us) + seconds * 1000000))
    until "$@"; do
        if (($(now_us) >= deadline)); then
            fail "gave up after ${seconds}s waiting for $what"
        fi
        if [ -n "$E2E_RUN_DEADLINE_US" ] && (($(now_us) >= E2E_RUN_DEADLINE_US)); then
            fail "the run's time ran out waiting for $what"
        fi
        sleep "$E2E_POLL_SECONDS"
    done
}

# X clients with a bound, should the server stop answering.
xdo() {
    timeout 20 xdotool "$@"
}

xwininfo_bounded() {
    timeout 20 xwininfo "$@"
}

process_gone() {
    ! kill -0 "$1" 2>/dev/null
}

# Ends a process we started: politely, then for sure. A stopped process is woken first, since
# it would not see the polite request until then.
end_process() {
    local pid="$1"
    if process_gone "$pid"; then
        return 0
    fi
    kill -CONT "$pid" 2>/dev/null || true
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        process_gone "$pid" && return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

# Ends each process named, in order, passing over empty names: a run's clean-up.
end_processes() {
    local pid
    for pid in "$@"; do
        if [ -n "$pid" ]; then
            end_process "$pid"
        fi
    done
}

display_number_written() {
    local number
    kill -0 "$XVFB_PID" 2>/dev/null || fail "the X server did not start: $(cat "$1.log" 2>/dev/null)"
    read -r number <"$1" 2>/dev/null && [[ "$number" =~ ^[0-9]+$ ]]
}

# Starts Xvfb on a display number it picks itself, so parallel runs never meet; sets DISPLAY and
# XVFB_PID. True colour, so that pixels read back exactly as the program drew them. The screen is
# E2E_SCREEN_SIZE (WIDTHxHEIGHT) when set, 1280x1024 when not.
# Usage: start_xvfb WORK_DIR
start_xvfb() {
    local display_file="$1/display"
    : >"$display_file"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_SIZE:-1280x1024}x24" -nolisten tcp -noreset \
        3>"$display_file" >"$display_file.log" 2>&1 &
    XVFB_PID=$!
    wait_until 30 "the X server to start" display_number_written "$display_file"
    DISPLAY=":$(head -n 1 "$display_file")"
    export DISPLAY
}

wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts Openbox with its stock settings, nothing from the caller's desktop, on the X server
# start_xvfb started, and waits until it manages windows; sets WM_PID.
# Usage: start_window_manager WORK_DIR
start_window_manager() {
    env -i PATH="$PATH" HOME="$1/home" XDG_CONFIG_HOME="$1/config" DISPLAY="$DISPLAY"         openbox >"$1/openbox.log" 2>&1 &
    WM_PID=$!
    wait_until 30 "the window manager to start" wm_running
}

# A picture of the whole screen into SHOT_DIR when the run failed and the X server is still up.
# Usage: picture_at_failure STATUS SHOT_DIR
picture_at_failure() {
    if [ "$1" -ne 0 ] && [ -n "${XVFB_PID:-}" ] && ! process_gone "$XVFB_PID"; then
        timeout 30 import -window root "$2/screen-at-failure.png" 2>/dev/null || true
    fi
}

# The id of a mapped window whose title matches the extended regular expression, or nothing.
visible_window() {
    xdo search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true
}

window_shown() {
    [ -n "$(visible_window "$1")" ]
}

window_not_shown() {
    [ -z "$(visible_window "$1")" ]
}

# Prints the id of the window once it is shown. Usage: wait_for_window SECONDS TITLE_REGEX
wait_for_window() {
    wait_until "$1" "a window titled /$2/" window_shown "$2"
    visible_window "$2"
}

has_focus() {
    [ "$(xdo getwindowfocus 2>/dev/null || true)" = "$1" ]
}

# Key presses go where the X server's focus is; the program moves it to a window it activates.
wait_for_focus() {
    wait_until 20 "the keyboard focus on window $1 ($2)" has_focus "$1"
}

# Waits for the name prompt, types the name and confirms it. The offered name is selected, so
# typing replaces it. Usage: answer_name_prompt NAME [SECONDS]   (default 60)
answer_name_prompt() {
    local prompt
    prompt=$(wait_for_window "${2:-60}" '^Name$')
    wait_for_focus "$prompt" "the name prompt"
    xdo type --delay 40 "$1"
    xdo key Return
}

# Starts the Linux program in the background on the X server in DISPLAY, with nothing from the
# caller's desktop: its own home, config, state, cache and runtime folders under DIR, made here.
# The sanitizers' options pass through, so a checked build is judged as its tests are. The
# arguments after LOG go to env before the program's own variables: env's options (signals reset
# or ignored), then more variables; the arguments after "--" go to the program. Sets PROGRAM_PID.
# Usage: start_program_alone GLIMMERTAIL DIR LOG [ENV_ARGUMENT...] [-- PROGRAM_ARGUMENT...]
start_program_alone() {
    local glimmertail="$1" dir="$2" log="$3"
    shift 3
    local env_arguments=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        env_arguments+=("$1")
        shift
    done
    if [ $# -gt 0 ]; then
        shift
    fi
    mkdir -p "$dir/home" "$dir/config" "$dir/cache"
    mkdir -m 700 "$dir/runtime"
    env -i "${env_arguments[@]}" \
        PATH="$PATH" HOME="$dir/home" LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
        XDG_CONFIG_HOME="$dir/config" XDG_STATE_HOME="$dir/state" XDG_CACHE_HOME="$dir/cache" \
        XDG_RUNTIME_DIR="$dir/runtime" \
        "$glimmertail" "$@" >"$log" 2>&1 &
    PROGRAM_PID=$!
}

# Prints "X Y WIDTH HEIGHT" of a window on the screen. With no window manager there is no frame:
# the window is the client area.
window_geometry() {
    xwininfo_bounded -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

screenshot() {
    timeout 30 import -window "$1" "$2" 2>/dev/null || fail "could not take a screenshot of window $1"
}

# How many pixels of an area match a colour. Usage: count_colour FILE WxH+X+Y COLOUR FUZZ
count_colour() {
    convert "$1" -crop "$2" +repage -alpha opaque -fuzz "$4" -transparent "$3" \
        -alpha extract -negate -format '%[fx:round(mean*w*h)]\n' info:
}

# How many pixels of an area differ from a reference picture of the same size.
# Usage: count_differences FILE WxH+X+Y REFERENCE FUZZ
count_differences() {
    local differing
    differing=$(convert "$1" -crop "$2" +repage png:- |
        compare -metric AE -fuzz "$4" - "$3" null: 2>&1 >/dev/null || true)
    [[ "$differing" =~ ^[0-9]+$ ]] || fail "could not compare $1 with $3: $differing"
    echo "$differing"
}

# How many letter-sized specks of white a screenshot holds: the letters of white text on a dark
# ground. Lines, frames and light buttons are larger and do not count.
count_white_glyphs() {
    convert "$1" -alpha off -fuzz 15% -fill black +opaque white -fill white -opaque white \
        -define connected-components:verbose=true -connected-components 8 null: |
        awk 'NR > 1 && $NF == "srgb(255,255,255)" {
                split($2, size, "[x+]")
                if (size[1] <= 12 && size[2] <= 16) letters++
            }
            END { print letters + 0 }'
}

# How many lines of dark text a screenshot of a light window shows, from top to bottom: bands of
# rows holding dark pixels, as high as a line of small text. The window's own edge is left out.
# Usage: count_text_lines IMAGE [INK TALLEST THICKEN]: pixels darker than INK (40% by default)
# are ink, a band up to TALLEST rows (12) is a line, and THICKEN (none) dilates the ink first.
count_text_lines() {
    local height thicken=()
    height=$(identify -format '%h' "$1")
    if [ -n "${4:-}" ]; then
        thicken=(-morphology Dilate "$4")
    fi
    convert "$1" -alpha off -shave 3x3 -colorspace gray -threshold "${2:-40%}" -negate \
        "${thicken[@]}" -scale "1x$((height - 6))!" -depth 8 txt:- |
        awk -F'[,:() ]+' -v tallest="${3:-12}" '
            function close_band(end) { if (end - start >= 5 && end - start <= tallest) lines++ }
            NR > 1 {
                dark = $3 > 0
                if (dark && !in_band) start = $2
                if (!dark && in_band) close_band($2)
                in_band = dark
            }
            END { if (in_band) close_band(NR - 1); print lines + 0 }'
}

# The first row, from the top of a screenshot, that is mostly dark: where a black client area
# begins under a light menu bar.
first_dark_row() {
    convert "$1" -crop "$(identify -format '%w' "$1")x80+0+0" +repage -colorspace gray \
        -scale '1x80!' -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && $3 < 64 { print $2; found = 1; exit } END { if (!found) print -1 }'
}

# The horizontal extents "LEFT RIGHT" of the items on a light menu bar, one item a line: runs of
# columns holding dark text, split where the gap is wider than the blank between two words.
menu_items() {
    local file="$1" bar_height="$2"
    local width
    width=$(identify -format '%w' "$file")
    convert "$file" -crop "${width}x${bar_height}+0+0" +repage -colorspace gray -threshold 50% \
        -negate -scale "${width}x1!" -depth 8 txt:- |
        awk -F'[,:() ]+' '
            NR > 1 {
                if ($3 > 0) {
                    if (start < 0 || $1 - last > 8) {
                        if (start >= 0) print start, last
                        start = $1
                    }
                    last = $1
                }
            }
            BEGIN { start = -1 }
            END { if (start >= 0) print start, last }'
}

# The id of a menu that has dropped down, or nothing. Qt names such a window only in
# _NET_WM_NAME, which xdotool does not search, and gives it a menu's window type only the first
# time it shows; what always marks it is that it bypasses the window manager.
visible_popup_menu() {
    local window
    for window in $(xdo search --onlyvisible --classname "$1" 2>/dev/null || true); do
        if [[ "$(xwininfo_bounded -id "$window" 2>/dev/null || true)" =~ Override\ Redirect\ State:\ yes ]]; then
            echo "$window"
            return 0
        fi
    done
}

popup_menu_shown() {
    [ -n "$(visible_popup_menu "$1")" ]
}

# Prints the id of a program's dropped-down menu once it is shown.
# Usage: wait_for_popup_menu SECONDS PROGRAM_CLASS
wait_for_popup_menu() {
    wait_until "$1" "a menu of $2 to drop down" popup_menu_shown "$2"
    visible_popup_menu "$2"
}

# The field is 1:1 at the top left of its canvas (the client area under the menu bar) when the
# canvas has room for all 1022 x 722 of its pixels, and scaled down evenly to fit when it has not,
# with a dim line along its right and bottom edges. Prints where cell [column, row] is on a
# screenshot whose canvas starts FIELD_TOP rows down: the part of its sprite that no neighbour
# overlaps (WxH+X+Y), the side its sprite is drawn at, then the field's width and the row of its
# bottom edge's line.
# Usage: field_geometry CANVAS_WIDTH CANVAS_HEIGHT FIELD_TOP COLUMN ROW
field_geometry() {
    awk -v w="$1" -v h="$2" -v top="$3" -v column="$4" -v row="$5" 'BEGIN {
            scale = w / 1022; if (h / 722 < scale) scale = h / 722; if (scale > 1) scale = 1
            pitch = 30 * scale; side = int(32 * scale); inset = int(2 * scale + 0.999)
            core = side - 2 * inset
            printf "%dx%d+%d+%d %d %d %d\n", core, core, int(pitch * (column - 1)) + inset,
                top + int(pitch * (row - 1)) + inset, side, int(pitch * 33) + side,
                top + int(pitch * 23) + side
        }'
}

# The whole field is in view: the line along its bottom edge shows, nearly all of it.
# Usage: check_whole_field_in_view FILE CANVAS_WIDTH CANVAS_HEIGHT FIELD_TOP
check_whole_field_in_view() {
    local field_width edge_row edge
    read -r _ _ field_width edge_row < <(field_geometry "$2" "$3" "$4" 1 1)
    edge=$(count_colour "$1" "${field_width}x1+0+$edge_row" '#404040' 1%)
    ((edge * 10 >= field_width * 9)) || fail "no line along the field's bottom edge at row $edge_row"
}

# The value of a key in a section of an INI file, CRLF or LF.
ini_value() {
    awk -v section="$2" -v key="$3" '
        /^\[.*\]\r?$/ { sub(/\r$/, ""); current = substr($0, 2, length($0) - 2); next }
        current == section && index($0, "=") > 0 {
            sub(/\r$/, "")
            if (substr($0, 1, index($0, "=") - 1) == key) { print substr($0, index($0, "=") + 1); exit }
        }' "$1"
}

# Usage: expect_entry FILE SECTION KEY VALUE
expect_entry() {
    local value
    value=$(ini_value "$1" "$2" "$3")
    [ "$value" = "$4" ] || fail "score file: [$2] $3 is \"$value\", expected \"$4\""
}

click_at() {
    xdo mousemove --sync "$1" "$2" click 1
}
