#!/usr/bin/env bash
# The installer under Wine: on a system older than Windows 10 version 1607 it refuses, saying
# why; on Windows 10 `msiexec /i … /qn` puts the game in Program Files with a Start menu
# shortcut and an entry in the installed apps with its icon, version and folder; the game started
# from the shortcut shows its window, and the end of the Windows session ends it, saved; a
# rebuilt installer of the same version replaces it, one entry left; a newer version installed
# over it replaces it, one entry left, and offers the last name, which Escape keeps;
# `msiexec /x … /qn` removes everything it installed, and the player's Top 10 stays.
#
# Usage: msi_under_wine.sh MSI WXS PACKAGE_DIR SCREENSHOT_DIR
#   WXS and PACKAGE_DIR (the packed program and read-me) make the newer version.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/wine_desktop.sh
source "$here/../../scripts/lib/wine_desktop.sh"
expect_arguments 4 "MSI WXS PACKAGE_DIR SCREENSHOT_DIR" "$@"
msi="$(realpath "$1")"
wxs="$(realpath "$2")"
package="$(realpath "$3")"
shots="$4"

removed=yes  # whether the prefix is without the game
windows_version=""  # the prefix's Windows version as the run found it
begin_wine_run msi 480 "$shots"

# Whatever the outcome, the prefix is left without the game for the next run.
undo_run() {
    if [ "$removed" != yes ]; then
        for installer in "$work/newer.msi" "$work/rebuilt.msi" "$msi"; do
            if [ -f "$installer" ]; then
                timeout 120 wine msiexec /x "$(winepath -w "$installer")" /qn >/dev/null 2>&1 || true
            fi
        done
    fi
    if [ -n "$windows_version" ]; then
        timeout 120 wine winecfg -v "$windows_version" >/dev/null 2>&1 || true
    fi
}

installed="$WINEPREFIX/drive_c/Program Files/Glimmertail"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

build_msi="$here/../../data/windows/build-msi.sh"

msi_property() {
    msiinfo export "$1" Property | awk -F'\t' -v name="$2" '$1 == name { print $2 }' | tr -d '\r'
}

# The installed apps' entries for the game: "DisplayVersion" values, one a line.
installed_versions() {
    wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' |
        awk '/^HKEY/ { name = ""; version = "" }
             $1 == "DisplayName" { name = substr($0, index($0, "REG_SZ") + 10) }
             $1 == "DisplayVersion" { version = $3 }
             name == "Glimmertail" && version != "" { print version; name = "" }'
}

shortcut() {
    find "$WINEPREFIX/drive_c" -name 'Glimmertail.lnk' -print -quit 2>/dev/null
}

install() {
    local status=0
    removed=no
    timeout 300 wine msiexec /i "$(winepath -w "$1")" /qn >>"$shots/msiexec.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "msiexec /i $(basename "$1") ended with status $status"
}

# The installed apps' entries for the game: "InstallLocation" values, one a line.
installed_folders() {
    wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' |
        awk '/^HKEY/ { name = ""; folder = "" }
             $1 == "DisplayName" { name = substr($0, index($0, "REG_SZ") + 10) }
             $1 == "InstallLocation" { folder = substr($0, index($0, "REG_SZ") + 10) }
             name == "Glimmertail" && folder != "" { print folder; name = "" }'
}

# The installer of this version, built again from the packed program: a new product code, as a
# rebuild of a release gets. Usage: rebuild_msi VERSION OUTPUT
rebuild_msi() {
    cp "$package/glimmertail.exe" "$package/glimmertail.com" "$package/glimmertail.ico" \
        "$package/README.txt" "$work/"
    (cd "$work" && sh "$build_msi" "$wxs" "$1" "$(msi_property "$msi" Manufacturer)" \
        glimmertail.exe glimmertail.com glimmertail.ico README.txt "$2") >>"$shots/wixl.log" 2>&1 ||
        fail "could not build version $1 again"
}

set_windows_version() {
    timeout 120 wine winecfg -v "$1" >>"$shots/msiexec.log" 2>&1 || fail "Wine could not be made $1"
}

start_wine_desktop "$work"

# A player's table from before: installing and removing the game must leave it alone.
table="$(score_file)"
mkdir -p "$(dirname "$table")"
printf '[1]\r\nname=Ann\r\nrek=5\r\n[11]\r\nname=Ann\r\nrek=0\r\n' >"$table"

version=$(msi_property "$msi" ProductVersion)

# Windows 7 (build 7601): refused, with the reason in the installer's log.
windows_version=$(timeout 120 wine winecfg -v 2>/dev/null | tr -d '\r')
set_windows_version win7
status=0
timeout 300 wine msiexec /i "$(winepath -w "$msi")" /qn /l "$(winepath -w "$work/refused.log")" \
    >>"$shots/msiexec.log" 2>&1 || status=$?
removed=no
[ "$status" -ne 0 ] || fail "the installer went ahead on Windows 7"
[ -z "$(installed_versions)" ] && [ ! -e "$installed" ] || fail "the refused installer left the game"
# Wine's installer logs no message at /qn; the log shows the build it read, in UTF-16 or not. The
# message itself is the LaunchCondition row's (windows_msi_tables).
tr -d '\0' <"$work/refused.log" | grep -a "WINDOWSBUILDNUMBER = 7601" >/dev/null ||
    fail "the installer did not read the build number: $(tr -d '\0' <"$work/refused.log" | grep -a WINDOWSBUILD)"
removed=yes
note "on Windows 7 (build 7601, read from the registry) the installer refused, status $status"
set_windows_version win10

install "$msi"
[ -f "$installed/glimmertail.exe" ] || fail "no glimmertail.exe in Program Files"
[ -f "$installed/glimmertail.com" ] || fail "no glimmertail.com, the command prompt's companion"
[ -f "$installed/README.txt" ] || fail "no README.txt beside it"
link=$(shortcut)
[ -n "$link" ] || fail "no Start menu shortcut"
[ "$(installed_versions)" = "$version" ] ||
    fail "the installed apps list \"$(installed_versions)\", not one Glimmertail $version"
icon=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
    awk '$1 == "ProductIcon" { icon = substr($0, index($0, "REG_SZ") + 10) }
         $1 == "ProductName" && $3 == "Glimmertail" { print icon; exit }')
[ -n "$icon" ] && [ -f "$(winepath -u "$icon")" ] || fail "the installed apps show no icon for the game"
[ "$(installed_folders)" = 'C:\Program Files\Glimmertail\' ] ||
    fail "the installed apps give the folder as \"$(installed_folders)\""
note "installed $version: the program, its read-me, ${link##*/drive_c/} and an entry with its icon and folder"

# The same version, built again: it replaces the installed one, one entry left.
rebuild_msi "$version" rebuilt.msi
[ "$(msi_property "$work/rebuilt.msi" ProductCode)" != "$(msi_property "$msi" ProductCode)" ] ||
    fail "the rebuilt installer has the same product code"
install "$work/rebuilt.msi"
[ "$(installed_versions)" = "$version" ] ||
    fail "after installing $version again the installed apps list \"$(installed_versions)\""
[ -f "$installed/glimmertail.exe" ] || fail "the rebuilt installer left no glimmertail.exe"
note "a rebuilt installer of $version replaced the installed one: one entry"

# Started the way a player starts it, from the Start menu, by a new player; ended by the end of the
# Windows session, which saves the table as closing the window does.
start_windows_program "$shots/glimmertail.log" start /wait "$(winepath -w "$link")"
prompt=$(wait_for_window 180 '^Name$')
wait_for_focus "$prompt" "the name prompt"
xdo type --delay 40 Ken
xdo key Return
main=$(wait_for_window 120 '^LENGTH: ')
screenshot "$main" "$shots/installed-game.png"
read -r _ _ width height < <(window_geometry "$main")
((width >= 1000 && height >= 700)) || fail "the installed game's window is only ${width}x$height"
timeout 120 wine wineboot --end-session >>"$shots/msiexec.log" 2>&1 ||
    fail "Wine could not end its session"
wait_until 60 "the installed game to end with the session" process_gone "$APP_PID"
APP_PID=""
wait_for_wine_to_wind_down "the end of the session"
expect_entry "$table" 11 name Ken
note "the installed game showed its window, ${width}x$height, and saved Ken's name as the session ended"

# A newer version of the same program replaces this one.
newer_version="${version%.*}.$((${version##*.} + 1))"
rebuild_msi "$newer_version" newer.msi
install "$work/newer.msi"
[ "$(installed_versions)" = "$newer_version" ] ||
    fail "after the upgrade the installed apps list \"$(installed_versions)\", not one $newer_version"
note "version $newer_version replaced $version"

# The newer version, started the same way, offers the last player's name; a player who types over
# it and then presses Escape keeps it.
start_windows_program "$shots/glimmertail-newer.log" start /wait "$(winepath -w "$(shortcut)")"
prompt=$(wait_for_window 180 '^Name$')
wait_for_focus "$prompt" "the name prompt"
xdo type --delay 40 Zed
xdo key Escape
wait_for_window 120 '^LENGTH: ' >/dev/null
timeout 120 wine wineboot --end-session >>"$shots/msiexec.log" 2>&1 ||
    fail "Wine could not end its session"
wait_until 60 "the newer game to end with the session" process_gone "$APP_PID"
APP_PID=""
# The session's end left the prefix's system processes shutting down: msiexec /x started among
# them once ended with status 3 (a path not found) on a busy machine.
wait_for_wine_to_wind_down "the end of the session"
expect_entry "$table" 11 name Ken
note "the newer version offered Ken, and Escape kept Ken over what was typed"

status=0
timeout 300 wine msiexec /x "$(winepath -w "$work/newer.msi")" /qn >>"$shots/msiexec.log" 2>&1 ||
    status=$?
[ "$status" -eq 0 ] || fail "msiexec /x ended with status $status"
removed=yes
[ ! -e "$installed" ] || fail "Program Files still holds: $(ls "$installed")"
[ -z "$(shortcut)" ] || fail "the Start menu shortcut is still there"
[ -z "$(installed_versions)" ] || fail "the installed apps still list $(installed_versions)"
! wine reg query 'HKLM\Software\Glimmertail' >/dev/null 2>&1 || fail "the game's registry key stayed"
expect_entry "$table" 1 name Ann
expect_entry "$table" 1 rek 5
expect_entry "$table" 11 name Ken
echo "Refused on Windows 7; installed, started from the Start menu, ended with the session," \
    "replaced by a rebuild of its version, upgraded, started again (Escape at the prompt keeps" \
    "the offered name) and removed; the Top 10 stayed."
