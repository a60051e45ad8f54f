# shellcheck shell=bash
# Drives a program on a private, headless Wayland compositor (sway) as a player would: keys from
# wtype, windows and titles from sway's own tree, pictures from grim. Source it after
# x11_driver.sh, whose waits and clean-up it shares; do not run it. Every wait here is bounded.
#
# sway refuses to run as root, so when the tests run as root (as CI does) the compositor and
# every program on it run as an unprivileged system user of the tests' own, made when missing.

readonly WAYLAND_TEST_USER=glimmertail-test

# Set by start_sway.
SWAY_PID=""
WAYLAND_WORK=""
WAYLAND_SOCKET=""
SWAY_SOCKET=""
AS_PLAYER=()

# Makes the tests' user when running as root and it is not there yet; sets AS_PLAYER, the words
# that run a command as that user (nothing when the tests do not run as root).
choose_player() {
    if [ "$(id -u)" -ne 0 ]; then
        AS_PLAYER=()
        return 0
    fi
    if ! id -u "$WAYLAND_TEST_USER" >/dev/null 2>&1; then
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
            "$WAYLAND_TEST_USER" 2>/dev/null ||
            id -u "$WAYLAND_TEST_USER" >/dev/null 2>&1 ||
            fail "cannot make the user $WAYLAND_TEST_USER to run the compositor as"
    fi
    AS_PLAYER=(setpriv --reuid="$WAYLAND_TEST_USER" --regid="$WAYLAND_TEST_USER" --clear-groups)
}

# Makes a folder the player owns. Usage: player_folder PATH [MODE]
player_folder() {
    mkdir -p -m "${2:-755}" "$1"
    if [ ${#AS_PLAYER[@]} -gt 0 ]; then
        chown "$WAYLAND_TEST_USER:" "$1"
    fi
}

# Runs a command as the player, inside the compositor's session and nothing of the caller's.
# Usage: as_player [NAME=VALUE...] COMMAND [ARGUMENTS...]
as_player() {
    "${AS_PLAYER[@]}" env -i PATH="$PATH" HOME="$WAYLAND_WORK/home" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$WAYLAND_WORK/runtime" WAYLAND_DISPLAY="$WAYLAND_SOCKET" \
        SWAYSOCK="$SWAY_SOCKET" "$@"
}

# Starts a command as the player in the background, as as_player runs it; $! is then its process
# id, so that it can be waited for and sent signals. Usage: start_as_player [NAME=VALUE...] COMMAND...
start_as_player() {
    (
        exec "${AS_PLAYER[@]}" env -i PATH="$PATH" HOME="$WAYLAND_WORK/home" LANG=C.UTF-8 \
            XDG_RUNTIME_DIR="$WAYLAND_WORK/runtime" WAYLAND_DISPLAY="$WAYLAND_SOCKET" \
            SWAYSOCK="$SWAY_SOCKET" "$@"
    ) &
}

sway_answers() {
    local socket
    WAYLAND_SOCKET=$(cd "$WAYLAND_WORK/runtime" && ls wayland-* 2>/dev/null | grep -v '\.lock$' |
        head -n 1 || true)
    socket=$(ls "$WAYLAND_WORK/runtime"/sway-ipc.*.sock 2>/dev/null | head -n 1 || true)
    SWAY_SOCKET="$socket"
    [ -n "$WAYLAND_SOCKET" ] && [ -n "$SWAY_SOCKET" ] &&
        as_player timeout 20 swaymsg -t get_outputs >/dev/null 2>&1
}

# Starts sway's headless backend with one 1280 x 1024 output, no XWayland and no bar, in a
# private runtime folder under WORK_DIR (which must be a fresh folder of the test's own); sets
# SWAY_PID, WAYLAND_SOCKET and SWAY_SOCKET. Usage: start_sway WORK_DIR
start_sway() {
    WAYLAND_WORK="$1"
    chmod 755 "$WAYLAND_WORK"
    player_folder "$WAYLAND_WORK/runtime" 700
    player_folder "$WAYLAND_WORK/home"
    printf 'xwayland disable\noutput HEADLESS-1 resolution 1280x1024\n' >"$WAYLAND_WORK/sway.conf"
    chmod 644 "$WAYLAND_WORK/sway.conf"
    "${AS_PLAYER[@]}" env -i PATH="$PATH" HOME="$WAYLAND_WORK/home" \
        XDG_RUNTIME_DIR="$WAYLAND_WORK/runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway --config "$WAYLAND_WORK/sway.conf" \
        >"$WAYLAND_WORK/sway.log" 2>&1 &
    SWAY_PID=$!
    wait_until 60 "the compositor to start" sway_or_its_end
}

sway_or_its_end() {
    process_gone "$SWAY_PID" && fail "the compositor ended: $(tail -n 5 "$WAYLAND_WORK/sway.log")"
    sway_answers
}

# sway's tree of windows, as JSON.
sway_tree() {
    as_player timeout 20 swaymsg -t get_tree -r
}

# The titles of the program's windows (those with its app id), one a line.
# Usage: window_titles APP_ID
window_titles() {
    sway_tree | jq -r --arg app "$1" '.. | objects | select(.app_id? == $app) | .name // ""'
}

# The title of the window that has the keyboard's focus, or nothing.
focused_title() {
    sway_tree | jq -r '.. | objects | select(.focused? == true and .app_id? != null) | .name // ""'
}

# Whether one of the program's windows has a title matching the extended regular expression.
# Usage: wayland_window_shown APP_ID TITLE_REGEX
wayland_window_shown() {
    window_titles "$1" | grep -qE -- "$2"
}

wayland_window_not_shown() {
    ! wayland_window_shown "$@"
}

focus_on() {
    focused_title | grep -qE -- "$1"
}

# Waits until a window whose title matches has the keyboard's focus: keys go there.
# Usage: wait_for_wayland_focus SECONDS TITLE_REGEX
wait_for_wayland_focus() {
    wait_until "$1" "the keyboard focus on a window titled /$2/" focus_on "$2"
}

# "X Y WIDTH HEIGHT" of the first of the program's windows whose title matches, on the output.
# Usage: wayland_window_rect APP_ID TITLE_REGEX
wayland_window_rect() {
    sway_tree | jq -r --arg app "$1" --arg title "$2" '[.. | objects
        | select(.app_id? == $app and ((.name // "") | test($title)))][0]
        | "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"'
}

# Whether the window whose title matches floats, as sway floats dialogs, rather than tiling.
# Usage: wayland_window_floats APP_ID TITLE_REGEX
wayland_window_floats() {
    [ "$(sway_tree | jq -r --arg app "$1" --arg title "$2" '[.. | objects
        | select(.type? == "floating_con" and .app_id? == $app
                 and ((.name // "") | test($title)))] | length')" -gt 0 ]
}

# Presses keys on the virtual keyboard, in order: wtype's -k names and text alike. A new virtual
# keyboard's first key can be lost while the compositor hands its keymap over, so each run
# starts with a lone Shift that nothing reacts to. Usage: press WTYPE_ARGUMENTS...
press() {
    as_player timeout 20 wtype -k Shift_L "$@"
}

# A picture of the whole output, taken as the player (grim writes where the player may).
# Usage: wayland_screenshot FILE_IN_A_PLAYER_FOLDER [X,Y WxH]
wayland_screenshot() {
    local geometry=()
    if [ $# -gt 1 ]; then
        geometry=(-g "$2")
    fi
    as_player timeout 30 grim "${geometry[@]}" "$1" || fail "grim could not take a picture"
}
