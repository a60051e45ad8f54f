#!/bin/sh
# Builds the Windows installer from glimmertail.wxs with wixl, then sets in it what wixl cannot
# (msitools' msibuild):
# - the Upgrade row that replaces an installed copy takes in the same version too (IncludeMaximum,
#   0x200, beside MigrateFeatures): a rebuilt installer of one version replaces the installed one
#   instead of adding a second entry to the installed apps;
# - the custom action that tells the installed apps where the game is runs at once (type 51,
#   setting a property), not as a deferred script, and right after CostFinalize, where the
#   install folder is known, rather than after the installed apps' entry is written.
# Run it in the folder that holds PROGRAM and README, which wixl looks for there.
# Usage: build-msi.sh WXS VERSION PUBLISHER PROGRAM README OUTPUT
set -eu
if [ $# -ne 6 ]; then
    echo "usage: $0 WXS VERSION PUBLISHER PROGRAM README OUTPUT" >&2
    exit 2
fi
for tool in wixl msibuild msiinfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: apt install wixl msitools" >&2
        exit 1
    fi
done
wixl -a x64 -D Version="$2" -D Publisher="$3" -D Program="$4" -D ReadMe="$5" -o "$6" "$1"

upgrade_code=$(msiinfo export "$6" Property | awk -F'\t' '$1 == "UpgradeCode" { print $2 }' | tr -d '\r')
[ -n "$upgrade_code" ] || { echo "no UpgradeCode in $6" >&2; exit 1; }
# The row's columns all make its key: it is replaced, not updated.
msibuild "$6" -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'"
msibuild "$6" -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`) VALUES ('$upgrade_code', '$2', 513, 'WIX_UPGRADE_DETECTED')"
msibuild "$6" -q "UPDATE \`CustomAction\` SET \`Type\` = 51 WHERE \`Action\` = 'ShowInstallFolder'"
# Right after the folder is known, long before the installed apps' entry is written.
msibuild "$6" -q "UPDATE \`InstallExecuteSequence\` SET \`Sequence\` = 1001 WHERE \`Action\` = 'ShowInstallFolder'"
