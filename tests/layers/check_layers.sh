#!/usr/bin/env bash
# The layers hold: the portable core (game, scores, storage, session, presentation) includes no front-end, and
# no two folders include each other. Reads the #include lines of the product's sources.
set -euo pipefail
root="$1"
cd "$root"

core='^(game|scores|storage|session|presentation)/'
folder_of() { # game/x.h -> game; qt/widgets/x.h -> qt/widgets; storage/posix/x.h -> storage
    case "$1" in
        qt/*/* | win32/*/*) echo "${1%/*}" ;;
        */*) echo "${1%%/*}" ;;
    esac
}

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
status=0
while IFS= read -r file; do
    from=$(folder_of "$file")
    while IFS= read -r included; do
        [ -e "$included" ] || continue # a system or toolkit header
        to=$(folder_of "$included")
        [ "$from" = "$to" ] && continue
        echo "$from $to" >>"$edges"
        if [[ "$file" =~ $core ]] && ! [[ "$included" =~ $core ]]; then
            echo "FAIL: $file (core) includes $included" >&2
            status=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find game scores storage session presentation qt win32 -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)

sort -u "$edges" -o "$edges"
while read -r from to; do
    if grep -qx "$to $from" "$edges"; then
        echo "FAIL: $from and $to include each other" >&2
        status=1
    fi
done <"$edges"
[ "$status" -eq 0 ] && echo "layers hold: $(wc -l <"$edges") one-way uses between folders"
exit "$status"
