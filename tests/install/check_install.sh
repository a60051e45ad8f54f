#!/usr/bin/env bash
# Installs a built tree into a staging folder and checks what a desktop expects to find: the
# program, its desktop entry and its icon in the hicolor theme, all under the prefix and nothing
# anywhere else. The staging folder (DESTDIR) catches an absolute path that would otherwise
# have been written straight into the system.
#
# Usage: check_install.sh CMAKE BUILD_DIR
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 CMAKE BUILD_DIR" >&2
    exit 2
fi
cmake="$1"
build="$2"

stage="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-install.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
prefix=/opt/glimmertail-check
root="$stage$prefix"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

DESTDIR="$stage" "$cmake" --install "$build" --prefix "$prefix" >"$stage.log" 2>&1 || {
    cat "$stage.log" >&2
    rm -f "$stage.log"
    echo "FAIL: cmake --install failed" >&2
    exit 1
}
rm -f "$stage.log"

while IFS= read -r -d '' path; do
    case "$path" in
        "$root" | "$root"/*) ;;
        *) fail "installed outside the prefix: ${path#"$stage"}" ;;
    esac
done < <(find "$stage" -mindepth 1 \( -type f -o -type l \) -print0)

[ -x "$root/bin/glimmertail" ] || fail "no program at bin/glimmertail"

entry="$root/share/applications/glimmertail.desktop"
if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || fail "the desktop entry does not validate"
    entry_value() {
        sed -n "s/^$1=//p" "$entry" | head -n 1
    }
    [ "$(entry_value Exec)" = glimmertail ] || fail "the desktop entry does not start glimmertail"
    [ "$(entry_value Icon)" = glimmertail ] || fail "the desktop entry's icon is not glimmertail"
    [ -n "$(entry_value Name)" ] || fail "the desktop entry has no name"
    [ -n "$(entry_value Comment)" ] || fail "the desktop entry has no comment"
    [[ ";$(entry_value Categories)" == *";Game;"* ]] || fail "the desktop entry is not in Game"
else
    fail "no desktop entry at share/applications/glimmertail.desktop"
fi

for size in 48 64 128 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/glimmertail.png"
    if [ ! -f "$icon" ]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    actual="$(identify -format '%m %wx%h' "$icon")"
    [ "$actual" = "PNG ${size}x${size}" ] || fail "the ${size}x${size} icon is $actual"
done

if [ "$failures" -ne 0 ]; then
    echo "Installed files:" >&2
    (cd "$stage" && find . -mindepth 1 -not -type d | sort) >&2
    exit 1
fi
echo "Installed under $prefix: the program, its desktop entry and its four icons."
