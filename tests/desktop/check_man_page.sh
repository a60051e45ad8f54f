#!/usr/bin/env bash
# Checks a manual page the way man and lintian read it: groff formats it with every warning on
# and must print none, and lexgrog must find the NAME line that whatis and apropos list.
#
# Usage: check_man_page.sh PAGE
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 PAGE" >&2
    exit 2
fi
page="$1"

warnings="$(LC_ALL=C.UTF-8 groff -ww -z -Tutf8 -man "$page" 2>&1)"
if [ -n "$warnings" ]; then
    printf 'groff warns about %s:\n%s\n' "$page" "$warnings" >&2
    exit 1
fi
lexgrog "$page"
