#!/usr/bin/env bash
# The installer's tables, read back with msitools: what makes a rebuilt installer of the same
# version replace the installed one, the launch condition on Windows 10 version 1607, the
# installed apps' icon (the picture, not the program) and install folder, the one publisher name,
# the same as the program's version resource gives, and the one version, the same as About's.
#
# Usage: msi_tables.sh MSI PROGRAM PUBLISHER
#   PROGRAM: the program as packed, whose version resource and About name the publisher.
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 MSI PROGRAM PUBLISHER" >&2
    exit 2
fi
msi="$(realpath "$1")"
program="$(realpath "$2")"
publisher="$3"
# Exporting a table of pictures writes them out as files: into a folder of the run's own.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-msi-tables.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# (grep reads its whole input here: one that stopped at the first match would end the pipe early,
# and pipefail would take that for a failure.)
# The rows of a table, tab-separated, without the three lines of column names and types.
rows() {
    msiinfo export "$msi" "$1" | tail -n +4 | tr -d '\r'
}
property() {
    rows Property | awk -F'\t' -v name="$1" '$1 == name { print $2 }'
}

version=$(property ProductVersion)
upgrade_code=$(property UpgradeCode)
[ -n "$version" ] && [ -n "$upgrade_code" ] || fail "no ProductVersion or UpgradeCode"

# Upgrade: a row that finds every installed version up to this one, this one included
# (msidbUpgradeAttributesVersionMaxInclusive, 0x200), and removes it (no OnlyDetect, 0x2).
replacing=$(rows Upgrade | awk -F'\t' -v code="$upgrade_code" -v version="$version" '
    $1 == code && $2 == "" && $3 == version { print $5 "\t" $7 }')
[ -n "$replacing" ] || fail "no Upgrade row up to $version: $(rows Upgrade)"
attributes=${replacing%%$'\t'*}
action_property=${replacing#*$'\t'}
((attributes & 0x200)) || fail "the Upgrade row up to $version leaves $version out (attributes $attributes)"
((!(attributes & 0x2))) || fail "the Upgrade row up to $version only detects (attributes $attributes)"
rows InstallExecuteSequence | grep '^RemoveExistingProducts'$'\t' >/dev/null ||
    fail "nothing removes the product the Upgrade row finds"
# A newer version installed is left alone, and its detection makes a launch condition fail.
newer=$(rows Upgrade | awk -F'\t' -v version="$version" '$2 == version && $3 == "" { print $5 "\t" $7 }')
[ -n "$newer" ] || fail "no Upgrade row for newer versions"
((${newer%%$'\t'*} & 0x2)) && ((!(${newer%%$'\t'*} & 0x100))) ||
    fail "the row for newer versions removes them or takes in $version: ${newer%%$'\t'*}"
rows LaunchCondition | grep "^NOT ${newer#*$'\t'}"$'\t' >/dev/null ||
    fail "no launch condition refuses to go over a newer version"
echo "-- Upgrade: $action_property finds versions up to $version included and removes them"

# The launch condition on the build number, read from the registry's 64-bit view, because
# Windows Installer gives Windows 10 and 11 the version numbers of Windows 8.1.
build_row=$(rows LaunchCondition | grep '>= 14393' || true)
[ -n "$build_row" ] || fail "no launch condition on build 14393: $(rows LaunchCondition)"
build_property=$(sed -E 's/.*(^|[ (])([A-Z_]+) >= 14393.*/\2/' <<<"${build_row%%$'\t'*}")
message=${build_row#*$'\t'}
[[ "$message" == *"Windows 10 version 1607"* ]] || fail "the launch condition says: $message"
[[ "$build_row" != *VersionNT* && "$build_row" != *WindowsBuild\ * ]] ||
    fail "the launch condition reads the capped version properties: $build_row"
signature=$(rows AppSearch | awk -F'\t' -v p="$build_property" '$1 == p { print $2 }')
[ -n "$signature" ] || fail "nothing sets $build_property"
locator=$(rows RegLocator | awk -F'\t' -v s="$signature" '$1 == s')
IFS=$'\t' read -r _ root key name type <<<"$locator"
[ "$root" = 2 ] && [ "$key" = 'SOFTWARE\Microsoft\Windows NT\CurrentVersion' ] &&
    [ "$name" = CurrentBuildNumber ] || fail "$build_property is read from: $locator"
((type & 16)) || fail "$build_property is read from the 32-bit view (type $type)"
echo "-- LaunchCondition: build $build_property >= 14393 from HKLM's CurrentBuildNumber: \"$message\""

# The installed apps' entry: the icon, and the folder, set as soon as it is known.
icon=$(property ARPPRODUCTICON)
[ -n "$icon" ] && rows Icon | grep "^$icon"$'\t' >/dev/null || fail "ARPPRODUCTICON names no icon: \"$icon\""
# The icon is the picture, not a second copy of the program: exporting the table writes it out.
msiinfo export "$msi" Icon >/dev/null
icon_file=$(find "$scratch/Icon" -type f -name "*$icon" -print -quit)
[ -n "$icon_file" ] && [ "$(head -c 4 "$icon_file" | od -An -tx1 | tr -d ' ')" = 00000100 ] ||
    fail "the installed apps' icon $icon is not an icon file: $(head -c 2 "$icon_file" 2>/dev/null)"
folder_action=$(rows CustomAction | awk -F'\t' '$3 == "ARPINSTALLLOCATION" { print $1 "\t" $2 "\t" $4 }')
IFS=$'\t' read -r action action_type target <<<"$folder_action"
[ "$((action_type & 0x3F))" = 51 ] && [ "$target" = '[INSTALLDIR]' ] ||
    fail "ARPINSTALLLOCATION is set by: $folder_action"
((!(action_type & 0x400))) || fail "ARPINSTALLLOCATION is set in a deferred script ($action_type)"
sequence() {
    rows InstallExecuteSequence | awk -F'\t' -v a="$1" '$1 == a { print $3 }'
}
at=$(sequence "$action")
[ -n "$at" ] && ((at > $(sequence CostFinalize) && at < $(sequence RegisterProduct))) ||
    fail "$action runs at $at, not between CostFinalize and RegisterProduct"
echo "-- ARPPRODUCTICON $icon; ARPINSTALLLOCATION [INSTALLDIR] at $at"

# One publisher: the installer's Manufacturer, the program's CompanyName.
[ "$(property Manufacturer)" = "$publisher" ] ||
    fail "the installer's publisher is \"$(property Manufacturer)\", not \"$publisher\""
# The version resource's texts are UTF-16; About's line is the game's own UTF-8 text.
company=$(strings -el "$program" | grep -A1 -x CompanyName | tail -1 || true)
[ "$company" = "$publisher" ] ||
    fail "the program's version resource names \"$company\", not \"$publisher\""
strings -a "$program" | grep -x -F "(C) 2026 $publisher" >/dev/null ||
    fail "About does not name \"$publisher\""
echo "-- publisher \"$publisher\" in the installer, the program's version resource and About"

# One version: the installed apps show the installer's, which must be the one About shows.
strings -a "$program" | grep -x -F "Version $version" >/dev/null ||
    fail "the installer's version $version is not the one About shows: $(strings -a "$program" | grep -x 'Version [0-9.]*')"
echo "-- version $version in the installed apps and in About"
echo "The installer's tables hold what replacing, refusing old Windows and the installed apps need."
