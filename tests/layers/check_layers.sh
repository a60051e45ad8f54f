#!/usr/bin/env bash
# The layers run one way: each folder of the product includes only folders of the layers below
# its own, so the portable core includes no front-end, no two folders include each other, and the
# rules know nothing of the session, the score file or saving. Reads the #include lines of the
# product's sources.
set -euo pipefail
root="$1"
cd "$root"

# Lowest first; folders of one layer include none of each other.
readonly LAYERS=(
    "game storage"
    "scores"
    "session"
    "presentation"
    "qt/widgets win32"
    "qt/app"
)

folder_of() { # game/x.h -> game; qt/widgets/x.h -> qt/widgets; storage/posix/x.h -> storage
    case "$1" in
        qt/*/* | win32/*/*) echo "${1%/*}" ;;
        */*) echo "${1%%/*}" ;;
    esac
}

# The layer's number, counted from 0 at the bottom; nothing for a folder in none.
layer_of() {
    local i folder
    for i in "${!LAYERS[@]}"; do
        for folder in ${LAYERS[$i]}; do
            if [ "$folder" = "$1" ]; then
                echo "$i"
                return
            fi
        done
    done
}

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
status=0
while IFS= read -r file; do
    from=$(folder_of "$file")
    from_layer=$(layer_of "$from")
    if [ -z "$from_layer" ]; then
        echo "FAIL: $file is in $from, a folder in no layer" >&2
        status=1
        continue
    fi
    while IFS= read -r included; do
        [ -e "$included" ] || continue # a system or toolkit header
        to=$(folder_of "$included")
        [ "$from" = "$to" ] && continue
        echo "$from $to" >>"$edges"
        to_layer=$(layer_of "$to")
        if [ -z "$to_layer" ] || [ "$to_layer" -ge "$from_layer" ]; then
            echo "FAIL: $file ($from) includes $included (${to}), which is not below it" >&2
            status=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find game scores storage session presentation qt win32 -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)

sort -u "$edges" -o "$edges"
[ "$status" -eq 0 ] && echo "layers hold: $(wc -l <"$edges") one-way uses between folders"
exit "$status"
