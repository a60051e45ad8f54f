#!/usr/bin/env bash
# Installs a built tree into a staging folder and checks what a desktop expects to find: the
# program; its desktop entry, metainfo and icons in the hicolor theme, named after the game's id;
# its manual page and its changelog compressed without timestamps; its copyright notice; all
# under the prefix and nothing anywhere else. The staging folder (DESTDIR) catches an absolute
# path that would otherwise have been written straight into the system.
#
# Usage: check_install.sh CMAKE BUILD_DIR SOURCE_DIR BINDIR APP_ID
#   BINDIR is where the tree installs the program, relative to the prefix.
set -euo pipefail

if [ $# -ne 5 ]; then
    echo "usage: $0 CMAKE BUILD_DIR SOURCE_DIR BINDIR APP_ID" >&2
    exit 2
fi
cmake="$1"
build="$2"
source_dir="$3"
bindir="$4"
app_id="$5"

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

[ -x "$root/$bindir/glimmertail" ] || fail "no program at $bindir/glimmertail"

entry="$root/share/applications/$app_id.desktop"
if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || fail "the desktop entry does not validate"
    entry_value() {
        sed -n "s/^$1=//p" "$entry" | head -n 1
    }
    [ "$(entry_value Exec)" = glimmertail ] || fail "the desktop entry does not start glimmertail"
    [ "$(entry_value Icon)" = "$app_id" ] || fail "the desktop entry's icon is not $app_id"
    [ -n "$(entry_value Name)" ] || fail "the desktop entry has no name"
    [ -n "$(entry_value Comment)" ] || fail "the desktop entry has no comment"
    [[ ";$(entry_value Categories)" == *";Game;"* ]] || fail "the desktop entry is not in Game"
else
    fail "no desktop entry at share/applications/$app_id.desktop"
fi

# Validating the tree, not the file alone, also finds the desktop entry the metainfo launches.
metainfo="$root/share/metainfo/$app_id.metainfo.xml"
if [ -f "$metainfo" ]; then
    appstreamcli validate-tree --no-net "$root" || fail "the installed metainfo does not validate"
else
    fail "no metainfo at share/metainfo/$app_id.metainfo.xml"
fi

for size in 48 64 128 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    if [ ! -f "$icon" ]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    actual="$(identify -format '%m %wx%h' "$icon")"
    [ "$actual" = "PNG ${size}x${size}" ] || fail "the ${size}x${size} icon is $actual"
done

# A gzip file made with -n stores neither a name nor a time (flags and MTIME all zero), so the
# same sources give the same bytes. Leaves the file's content in $stage/content.
check_compressed() {
    local file="$1"
    local shown="${file#"$root/"}"
    if [ ! -f "$file" ]; then
        fail "no $shown"
        return 1
    fi
    if ! gzip -dc "$file" >"$stage/content"; then
        fail "$shown is not a whole gzip file"
        return 1
    fi
    local header
    header="$(od -An -tx1 -j3 -N5 "$file" | tr -d ' \n')"
    [ "$header" = 0000000000 ] || fail "$shown stores a name or a time ($header)"
}

if check_compressed "$root/share/man/man6/glimmertail.6.gz"; then
    cmp -s "$stage/content" "$source_dir/data/glimmertail.6" ||
        fail "the installed manual page is not data/glimmertail.6"
fi
if check_compressed "$root/share/doc/glimmertail/changelog.gz"; then
    [[ "$(head -n 1 "$stage/content")" == "glimmertail ("* ]] ||
        fail "the changelog does not start with a glimmertail entry"
fi
[ -s "$root/share/doc/glimmertail/copyright" ] || fail "no share/doc/glimmertail/copyright"

if [ "$failures" -ne 0 ]; then
    echo "Installed files:" >&2
    (cd "$stage" && find . -mindepth 1 -not -type d | sort) >&2
    exit 1
fi
echo "Installed under $prefix: the program, its desktop entry, metainfo and four icons," \
    "its manual page, changelog and copyright notice."
