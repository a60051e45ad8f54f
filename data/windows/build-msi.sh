#!/bin/sh
# Builds the Windows installer from glimmertail.wxs with wixl, then sets in it what wixl cannot
# (msitools' msibuild):
# - the Upgrade row that replaces an installed copy takes in the same version too (IncludeMaximum,
#   0x200, beside MigrateFeatures): a rebuilt installer of one version replaces the installed one
#   instead of adding a second entry to the installed apps;
# - the custom action that tells the installed apps where the game is runs at once (type 51,
#   setting a property), not as a deferred script, and right after CostFinalize, where the
#   install folder is known, rather than after the installed apps' entry is written.
# Run it in the folder that holds PROGRAM, COMPANION (glimmertail.com), ICON and README, which
# wixl looks for there.
# Usage: build-msi.sh WXS VERSION PUBLISHER PROGRAM COMPANION ICON README OUTPUT
set -eu
if [ $# -ne 8 ]; then
    echo "usage: $0 WXS VERSION PUBLISHER PROGRAM COMPANION ICON README OUTPUT" >&2
    exit 2
fi
for tool in wixl msibuild msiinfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: apt install wixl msitools" >&2
        exit 1
    fi
done
wxs="$1" version="$2" publisher="$3" program="$4" companion="$5" icon="$6" readme="$7" msi="$8"
wixl -a x64 -D Version="$version" -D Publisher="$publisher" -D Program="$program" \
    -D Companion="$companion" -D Icon="$icon" -D ReadMe="$readme" -o "$msi" "$wxs"

upgrade_code=$(msiinfo export "$msi" Property | awk -F'\t' '$1 == "UpgradeCode" { print $2 }' | tr -d '\r')
[ -n "$upgrade_code" ] || { echo "no UpgradeCode in $msi" >&2; exit 1; }
# The row's columns all make its key: it is replaced, not updated. Its VersionMax is this
# installer's own version, with IncludeMaximum: exactly what ICE61 warns of ("this product should
# remove only older versions of itself"). The warning is accepted on purpose: without it, a
# rebuilt installer of the same version (a new ProductCode, as wixl gives each build) would install
# beside the first and leave two entries in the installed apps; with it, the rebuild replaces the
# installed copy. Newer versions installed stay untouched: the row for them only detects.
msibuild "$msi" -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'"
msibuild "$msi" -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`) VALUES ('$upgrade_code', '$version', 513, 'WIX_UPGRADE_DETECTED')"
msibuild "$msi" -q "UPDATE \`CustomAction\` SET \`Type\` = 51 WHERE \`Action\` = 'ShowInstallFolder'"
# Right after the folder is known, long before the installed apps' entry is written.
msibuild "$msi" -q "UPDATE \`InstallExecuteSequence\` SET \`Sequence\` = 1001 WHERE \`Action\` = 'ShowInstallFolder'"
