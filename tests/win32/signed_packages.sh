#!/usr/bin/env bash
# Signing the release: with a throwaway self-signed code-signing certificate made here, a tree
# configured as scripts/windows configures it builds the zip and the installer signed, with the
# program signed inside both and the installer itself signed, all Authenticode with SHA-256. The
# certificate chains to no trusted root, so each signature is verified against the throwaway
# certificate itself as the only trusted one. The tree's own packages, built without a
# certificate, carry no signature.
#
# Usage: signed_packages.sh SOURCE_DIR TOOLCHAIN_FILE WORK_DIR UNSIGNED_MSI UNSIGNED_ZIP
set -euo pipefail

if [ $# -ne 5 ]; then
    echo "usage: $0 SOURCE_DIR TOOLCHAIN_FILE WORK_DIR UNSIGNED_MSI UNSIGNED_ZIP" >&2
    exit 2
fi
source_dir="$(realpath "$1")"
toolchain="$2"
work="$3"
unsigned_msi="$4"
unsigned_zip="$5"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
note() {
    echo "-- $*"
}

mkdir -p "$work"
work="$(realpath "$work")"
rm -rf "$work/keys" "$work/out"
mkdir -p "$work/keys" "$work/out"

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Glimmertail throwaway test signer" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$work/keys/key.pem" -out "$work/keys/cert.pem" 2>"$work/keys/openssl.log" ||
    fail "openssl could not make the throwaway certificate: $(cat "$work/keys/openssl.log")"

# The signature on a file, checked against the throwaway certificate as the one trusted root.
expect_signed() {
    local report="$work/out/verify-$(basename "$1").txt"
    osslsigncode verify -CAfile "$work/keys/cert.pem" -in "$1" >"$report" 2>&1 ||
        fail "$2 is not signed as it should be: $(tail -5 "$report")"
    grep -q "Subject: /CN=Glimmertail throwaway test signer" "$report" ||
        fail "$2 is signed by someone else: $(grep Subject "$report")"
    grep -qi "digest algorithm.*SHA256" "$report" || fail "$2 is not signed with SHA-256"
}

expect_unsigned() {
    if osslsigncode verify -CAfile "$work/keys/cert.pem" -in "$1" >"$work/out/unsigned.txt" 2>&1; then
        fail "$2 carries a signature though no certificate was given"
    fi
}

# The program as it lies in a zip and in an installer.
from_zip() {
    rm -rf "$2" && mkdir -p "$2"
    (cd "$2" && cmake -E tar xf "$1") || fail "cannot unpack $1"
    echo "$2/glimmertail.exe"
}
from_msi() {
    rm -rf "$2" && mkdir -p "$2"
    (cd "$2" && msiextract "$1" >/dev/null) || fail "cannot unpack $1"
    find "$2" -name glimmertail.exe -print -quit
}

# Without a certificate, nothing is signed: the check above can tell.
expect_unsigned "$unsigned_msi" "the unsigned installer"
expect_unsigned "$(from_zip "$(realpath "$unsigned_zip")" "$work/out/unsigned-zip")" \
    "the program in the unsigned zip"
note "the tree's own packages, built without a certificate, carry no signature"

# A tree as scripts/windows configures it, given the certificate; what it compiles comes from the
# compiler cache when the test tree was built first.
tree="$work/tree"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$source_dir" CCACHE_NOHASHDIR=1
fi
cmake -S "$source_dir" -B "$tree" -G Ninja "${launcher[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Debug -DGLIMMERTAIL_WERROR=ON -DGLIMMERTAIL_BUILD_TESTS=OFF \
    -DGLIMMERTAIL_SIGN_CERT="$work/keys/cert.pem" -DGLIMMERTAIL_SIGN_KEY="$work/keys/key.pem" \
    >"$work/out/configure.log" 2>&1 || fail "configuring the signed tree failed: $(tail -5 "$work/out/configure.log")"
cmake --build "$tree" --target windows_packages --parallel 2 >"$work/out/build.log" 2>&1 ||
    fail "building the signed packages failed: $(tail -20 "$work/out/build.log")"

msi=$(find "$tree" -maxdepth 1 -name 'glimmertail-*-x64.msi' -print -quit)
zip=$(find "$tree" -maxdepth 1 -name 'glimmertail-*-windows-x64.zip' -print -quit)
[ -n "$msi" ] && [ -n "$zip" ] || fail "the signed tree made no installer or no zip"
expect_signed "$msi" "the installer"
expect_signed "$(from_zip "$zip" "$work/out/zip")" "the program in the zip"
expect_signed "$(from_msi "$msi" "$work/out/msi")" "the program in the installer"
expect_signed "$work/out/zip/glimmertail.com" "the command prompt's companion in the zip"
expect_signed "$(find "$work/out/msi" -name glimmertail.com -print -quit)" \
    "the command prompt's companion in the installer"
note "the installer, and the program and its companion in the zip and in the installer, are" \
    "signed (SHA-256)"
echo "Signed with a throwaway certificate: the program before it was packed, then the installer."
