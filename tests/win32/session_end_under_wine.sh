#!/usr/bin/env bash
# The end of the Windows session, as an installer's Restart Manager brings it (WM_QUERYENDSESSION,
# then WM_ENDSESSION with ENDSESSION_CLOSEAPP, or WM_CLOSE to a program still up): while the name
# prompt is up, the program ends before any game, its score file untouched. Later the game
# agrees, saves and ends. When that save
# fails (a score file Windows marks read-only), no box holds up the end: the results wait in
# %LOCALAPPDATA%\Glimmertail\unsaved-results.ini, and the next start saves them into the Top 10
# and says so before the first game. On the way, the Top 10 shows a length edited by hand into
# the file, all ten digits of it.
#
# Usage: session_end_under_wine.sh GLIMMERTAIL_EXE END_SESSION_EXE BOX_TEXT_EXE LIST_CELLS_EXE
#                                  SCREENSHOT_DIR
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/wine_desktop.sh
source "$here/../../scripts/lib/wine_desktop.sh"
expect_arguments 5 "GLIMMERTAIL_EXE END_SESSION_EXE BOX_TEXT_EXE LIST_CELLS_EXE SCREENSHOT_DIR" "$@"
glimmertail="$1"
end_session="$2"
box_text="$3"
list_cells="$4"
shots="$5"

kept="$(wine_user_folder)/AppData/Local/Glimmertail/unsaved-results.ini"
begin_wine_run wine 480 "$shots"

undo_run() {
    chmod -R u+w "$(dirname "$(score_file)")" 2>/dev/null || true
    rm -rf "$(dirname "$kept")"
}

box_says() {
    [ "$(wine "$box_text" Glimmertail 2>/dev/null | tr -d '\r')" = "$1" ]
}

# The game over's failed save: its path, then the system's reason.
failed_save_of_the_game() {
    failed_save_box_says "$box_text" "$1"
}

# Waits for the box with the game's caption, checks its message and closes it.
expect_box() {
    local box says="${3:-box_says}"
    box=$(wait_for_window 120 '^Glimmertail$')
    wait_until 30 "the box to say \"$2\"" "$says" "$2"
    screenshot "$box" "$shots/$1.png"
    wait_for_focus "$box" "the box"
    xdo key Return
    wait_until 30 "the box to close" window_not_shown '^Glimmertail$'
}

# Whether the score file's Top 10 holds NAME with LENGTH. Usage: in_top10 NAME LENGTH
in_top10() {
    local slot
    for slot in 1 2 3 4 5 6 7 8 9 10; do
        if [ "$(ini_value "$file" "$slot" name)" = "$1" ] &&
            [ "$(ini_value "$file" "$slot" rek)" = "$2" ]; then
            return 0
        fi
    done
    return 1
}

# Ends the session with the reason given; the game must agree and then end by itself.
end_the_session() {
    local answer
    answer=$(wine "$end_session" "$1" 2>>"$shots/end_session.log" | tr -d '\r') ||
        fail "end_session $1 could not reach the game"
    [ "$answer" = "may end" ] || fail "the game answered \"$answer\" to the end of the session"
    wait_until 60 "the game to end with the session ($1)" process_gone "$APP_PID"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# Ends the session, or only closes (WM_CLOSE), while the name prompt is up: the program must end
# at once, opening no game window, with status 0. Usage: end_at_the_prompt REASON EXPECTED_ANSWER
end_at_the_prompt() {
    local answer status=0
    answer=$(wine "$end_session" "$1" prompt 2>>"$shots/end_session.log" | tr -d '\r') ||
        fail "end_session $1 could not reach the name prompt"
    [ "$answer" = "$2" ] || fail "the name prompt answered \"$answer\" to $1"
    wait_until 60 "the program to end from its name prompt ($1)" process_gone "$APP_PID"
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

start_wine_desktop "$work"
file="$(score_file)"
mkdir -p "$(dirname "$file")"
rm -rf "$(dirname "$kept")"

# 0. An installer closes the program while it asks for the name, first at the session's end, then
#    with WM_CLOSE alone: it ends as it is, the name typed not saved and no game begun.
printf '[11]\r\nname=Ann\r\nrek=0\r\n' >"$file"
cp "$file" "$work/before-prompt.ini"
for reason in closeapp:"may end" close:closed; do
    start_windows_program "$shots/glimmertail-0-${reason%%:*}.log" "$glimmertail"
    prompt=$(wait_for_window 180 '^Name$')
    wait_for_focus "$prompt" "the name prompt"
    xdo type --delay 40 Liv
    end_at_the_prompt "${reason%%:*}" "${reason#*:}"
    cmp -s "$file" "$work/before-prompt.ini" ||
        fail "the score file changed when the prompt was closed (${reason%%:*}): $(tr -d '\r' <"$file")"
done
rm -f "$file"
note "closed at its name prompt, the program ended and left the score file as it was"

# 1. A Restart Manager close ends the game, saved.
start_windows_program "$shots/glimmertail-1.log" "$glimmertail"
prompt=$(wait_for_window 180 '^Name$')
wait_for_focus "$prompt" "the name prompt"
xdo type --delay 40 Liv
xdo key Return
main=$(wait_for_window 120 '^LENGTH: ')
wait_for_focus "$main" "the main window"
xdo key Pause
end_the_session closeapp
expect_entry "$file" 11 name Liv
note "a Restart Manager close saved Liv's name and ended the game"

# 2. The same close with a score file that cannot be replaced: the game over's failure shows, as
#    in play; the end's failure does not, and its results are kept.
printf '[1]\r\nname=Max\r\nrek=2147483647\r\n[2]\r\nname=Ann\r\nrek=3\r\n[11]\r\nname=Ann\r\nrek=0\r\n' \
    >"$file"
chmod a-w "$file"
cp "$file" "$work/before.ini"
start_windows_program "$shots/glimmertail-2.log" "$glimmertail"
prompt=$(wait_for_window 180 '^Name$')
wait_for_focus "$prompt" "the name prompt"
xdo type --delay 40 Kim
xdo key Return
# Unsteered, the snake runs up into the wall and its game over's save fails.
main=$(wait_for_window 120 '^LENGTH: ')
expect_box save-at-game-over \
    "Unable to write to C:\\users\\$(id -un)\\AppData\\Roaming\\Glimmertail\\tapervine.ini" \
    failed_save_of_the_game
top10=$(wait_for_window 60 '^Top 10$')
wait_for_focus "$top10" "the Top 10"
# Every length whole: the column as wide as its widest number needs, and a little room beside.
wine "$list_cells" "Top 10" 2 2>/dev/null | tr -d '\r' >"$work/lengths" ||
    fail "could not read the Top 10's lengths"
screenshot "$top10" "$shots/top10-long-length.png"
grep -q $'^2147483647\t' "$work/lengths" || fail "the Top 10 does not list 2147483647: $(cat "$work/lengths")"
while IFS=$'\t' read -r length needed column; do
    ((needed + 6 <= column)) || fail "the length $length needs $needed pixels, its column is $column"
done <"$work/lengths"
note "the Top 10 shows 2147483647 whole (column $(head -1 "$work/lengths" | cut -f3) pixels)"
xdo key Return
wait_until 30 "the Top 10 to close" window_not_shown '^Top 10$'
end_the_session logoff
cmp -s "$file" "$work/before.ini" || fail "the read-only score file changed"
[ -f "$kept" ] || fail "the results were not kept in $kept"
length=$(ini_value "$kept" 1 length)
[ "$(ini_value "$kept" 1 name)" = Kim ] && [ -n "$length" ] ||
    fail "the kept results are not Kim's: $(tr -d '\r' <"$kept")"
note "the failed save at the end showed no box and kept Kim's $length in ${kept##*/drive_c/}"

# 3. The next start offers Kim, saves the kept results before the first game, and says so.
chmod u+w "$file"
start_windows_program "$shots/glimmertail-3.log" "$glimmertail"
prompt=$(wait_for_window 180 '^Name$')
wait_for_focus "$prompt" "the name prompt"
xdo key Return  # Kim, as offered
expect_box carried-results \
    "The last run of the game ended before it could save: Kim $length."$'\n'"They are saved in the Top 10 now."
[ ! -e "$kept" ] || fail "the kept results are still there after they were saved"
in_top10 Kim "$length" || fail "Kim's $length is not in the saved Top 10: $(tr -d '\r' <"$file")"
in_top10 Ann 3 || fail "Ann's 3 left the Top 10: $(tr -d '\r' <"$file")"
in_top10 Max 2147483647 || fail "Max's 2147483647 left the Top 10: $(tr -d '\r' <"$file")"
main=$(wait_for_window 120 '^LENGTH: ')
end_the_session shutdown
expect_entry "$file" 11 name Kim
echo "The session's end saved and ended the game; a failed save there kept its results, which the" \
    "next start saved and named."
