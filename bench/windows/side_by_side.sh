#!/usr/bin/env bash
# The Windows program under Wine beside the Linux program on X, measured in one run on this
# machine: size on disk, start-up to the main window (and the game's own share of it, beyond a
# bare Win32 program's), working set while playing (and beyond the bare program's), and the clock
# at 25 ms. Prints figure lines as scripts/bench counts them, and '#' lines with both programs'
# numbers. The Linux program's clock comes from RESULTS, measured just before.
#
# Usage: side_by_side.sh LINUX_PROGRAM WINDOWS_EXE CLOCK_PROBE_EXE WINE_FLOOR_EXE STARTUP_PROBE
#                        RESULTS WORK_DIR
#   WINEPREFIX names a Wine prefix of the bench's own.
set -euo pipefail
linux_program="$1"
windows_exe="$2"
clock_probe="$3"
wine_floor="$4"
startup_probe="$5"
results="$6"
work="$7"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/wine_desktop.sh
source "$here/../../scripts/lib/wine_desktop.sh"

readonly PLAY_SECONDS=12

XVFB_PID=""
WM_PID=""
APP_PID=""
finish() {
    end_processes "$APP_PID"
    end_wine
    end_processes "$WM_PID" "$XVFB_PID"
}
trap finish EXIT

# "<name> <value> <unit> target <op> <target> <met|MISSED>", as bench/Figure.h prints it.
figure() {
    local name="$1" value="$2" unit="$3" op="$4" target="$5"
    local met
    met=$(awk -v v="$value" -v op="$op" -v t="$target" 'BEGIN {
        print ((op == "<" && v < t) || (op == "<=" && v <= t)) ? "met" : "MISSED" }')
    echo "$name $value $unit target $op $target $met"
}

mib() {
    awk -v bytes="$1" 'BEGIN { printf "%.2f", bytes / 1048576 }'
}

# --- Size on disk: the Windows program is one file; the Linux one needs Qt's libraries beside it.
windows_bytes=$(stat -c %s "$windows_exe")
strip -o "$work/linux-stripped" "$linux_program"
linux_bytes=$(stat -c %s "$work/linux-stripped")
qt_bytes=0
while read -r library; do
    qt_bytes=$((qt_bytes + $(stat -L -c %s "$library")))
done < <(ldd "$linux_program" | awk '/libQt6/ { print $3 }')
echo "# size on disk: Windows glimmertail.exe $(mib "$windows_bytes") MiB, static, all it needs;" \
    "Linux glimmertail $(mib "$linux_bytes") MiB stripped, with Qt's libraries" \
    "$(mib $((linux_bytes + qt_bytes))) MiB"
figure windows_exe_size "$(mib "$windows_bytes")" MiB "<" 2

# A prefix of the bench's own, its server kept running as Windows itself is when a game starts.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    (unset DISPLAY && wineboot -i >/dev/null 2>&1 && wineserver -w)
fi
wineserver -p

# Both programs on the same 1920 x 1080 screen under the same window manager: Wine waits for a
# window manager to maximize a window, two seconds when there is none, which a Windows desktop
# never makes it do.
E2E_SCREEN_SIZE=1920x1080 start_xvfb "$work"
start_window_manager "$work"

# --- Start-up to the main window, from exec to its first painted frame.
wine "$windows_exe" --version >/dev/null 2>&1 || true  # Wine's own first start, not the game's
mkdir -p "$work/config"
linux_frame=$(XDG_CONFIG_HOME="$work/config" timeout 300 "$startup_probe" "$linux_program" 9 \
    2>>"$work/startup.log" | awk '$1 == "startup_to_first_frame" { print $2 }')
if [ -n "$linux_frame" ]; then
    echo "# start-up to the first frame under a window manager: Linux program $linux_frame ms (median)"
    timeout 300 "$startup_probe" --under-wine "$windows_exe" 9 "$linux_frame" \
        2>>"$work/startup.log" | tee "$work/startup-game.txt" ||
        echo "# startup_probe under Wine failed; see $work/startup.log"
    # The same for a bare Win32 program: what Wine itself takes here.
    timeout 300 "$startup_probe" --under-wine "$wine_floor" 9 "$linux_frame" \
        2>>"$work/startup.log" >"$work/startup-floor.txt" || true
    first_frame() {
        awk '$1 == "windows_startup_to_first_frame" { print $2 }' "$1"
    }
    game_frame=$(first_frame "$work/startup-game.txt")
    floor_frame=$(first_frame "$work/startup-floor.txt")
    if [ -n "$game_frame" ] && [ -n "$floor_frame" ]; then
        echo "# floor of a bare Win32 dialog and window under Wine: first frame $floor_frame ms"
        # The game's own share of its start-up: what it takes beyond Wine's bare window, both
        # measured in this run, so that the machine's load falls on both alike.
        figure windows_startup_own_share "$(awk -v g="$game_frame" -v f="$floor_frame" 'BEGIN {
            printf "%.1f", g - f }')" ms "<=" 50
    else
        echo "# no first frame of the game or of the bare window under Wine; see $work/startup.log"
    fi
else
    echo "# no start-up figure of the Linux program to set the Windows one against"
fi

# --- The clock at 25 ms: the Windows program's clock thread, in a message loop and in a modal
# dialog's; the Linux program's from its own bench above.
while read -r loop _ ticks _ mean _ p99 _ stray _ worst; do
    echo "# Windows clock at 25 ms, $loop: $ticks spacings, mean $mean ms, p99 $p99 ms," \
        "p99 stray $stray ms, worst $worst ms"
    if [ "$loop" = main-loop ]; then
        figure windows_clock_25ms_mean_error "$(awk -v m="$mean" 'BEGIN {
            d = m - 25; printf "%.3f", d < 0 ? -d : d }')" ms "<=" 1
        echo "# Windows clock at 25 ms: p99 of the spacing $p99 ms, p99 stray $stray ms"
    fi
done < <(timeout 120 wine "$clock_probe" 25 400 2>/dev/null)
grep '^# clock 25 ms' "$results" | sed 's/^# /# Linux /' || true

# --- Working set while playing, both maximized: the offered name taken, the snake (a candle
# long) turned left and right so it lives.

# Peak resident and private memory of a process over the play, in MiB: "RSS PRIVATE".
play_and_measure() {
    local pid="$1" peak=0 private=0 rss anon key=Left
    local prompt main
    prompt=$(wait_for_window 120 '^Name$')
    wait_for_focus "$prompt" "the name prompt"
    xdo key Return
    main=$(wait_for_window 60 '^LENGTH: ')
    wait_for_focus "$main" "the main window"
    for _ in $(seq $((PLAY_SECONDS * 4))); do
        xdo key "$key"
        [ "$key" = Left ] && key=Right || key=Left
        sleep 0.25
        rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
        anon=$(awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
        ((rss > peak)) && peak=$rss
        ((anon > private)) && private=$anon
    done
    # Should the snake have eaten its way into trouble, the Top 10 is closed first.
    if window_shown '^Top 10$'; then
        xdo key Return
    fi
    xdo key alt+F4
    wait_until 30 "the game to close" process_gone "$pid"
    awk -v p="$peak" -v a="$private" 'BEGIN { printf "%.1f %.1f\n", p / 1024, a / 1024 }'
}

# Candles laid from a seed that puts none in the snake's way.
XDG_CONFIG_HOME="$work/config" "$linux_program" --seed 2026 >"$work/linux-play.log" 2>&1 &
APP_PID=$!
read -r linux_rss linux_private < <(play_and_measure "$APP_PID")
APP_PID=""
wine "$windows_exe" --seed 2026 >"$work/windows-play.log" 2>&1 &
APP_PID=$!
read -r windows_rss windows_private < <(play_and_measure "$APP_PID")
APP_PID=""
wine "$wine_floor" >"$work/floor-play.log" 2>&1 &
APP_PID=$!
read -r floor_rss floor_private < <(play_and_measure "$APP_PID")
APP_PID=""
echo "# floor of a bare Win32 window under Wine, maximized: $floor_rss MiB ($floor_private MiB private)"
echo "# working set while playing, maximized at 1920 x 1080: Linux program $linux_rss MiB" \
    "($linux_private MiB private), Windows program under Wine $windows_rss MiB" \
    "($windows_private MiB private; Wine's server and desktop processes not counted)"
figure windows_working_set_playing "$windows_rss" MiB "<=" \
    "$(awk -v l="$linux_rss" 'BEGIN { printf "%.1f", l / 2 }')"
# What the game holds beyond Wine's bare window, maximized on the same screen.
figure windows_working_set_over_floor "$(awk -v w="$windows_rss" -v f="$floor_rss" 'BEGIN {
    printf "%.1f", w - f }')" MiB "<=" 8
