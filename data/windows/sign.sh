#!/bin/sh
# Signs a Windows program or installer in place with Authenticode (SHA-256) through osslsigncode:
# with the certificate (its chain may follow it in the same file) and its RSA private key, both
# PEM or DER, the key's passphrase read from a file when it has one, and a timestamp from an
# RFC 3161 server when one is named, so that the signature outlives the certificate.
# Usage: sign.sh FILE CERTIFICATE KEY [PASSPHRASE_FILE [TIMESTAMP_URL]]  ("-" or empty: none)
set -eu
if [ $# -lt 3 ] || [ $# -gt 5 ]; then
    echo "usage: $0 FILE CERTIFICATE KEY [PASSPHRASE_FILE [TIMESTAMP_URL]]" >&2
    exit 2
fi
file="$1"
certificate="$2"
key="$3"
passphrase="${4:-}"
timestamp="${5:-}"
if ! command -v osslsigncode >/dev/null; then
    echo "osslsigncode is missing: apt install osslsigncode" >&2
    exit 1
fi
set -- -certs "$certificate" -key "$key" -h sha256 -n Glimmertail \
    -i https://github.com/glimmertail/glimmertail
if [ -n "$passphrase" ] && [ "$passphrase" != - ]; then
    set -- "$@" -readpass "$passphrase"
fi
if [ -n "$timestamp" ] && [ "$timestamp" != - ]; then
    set -- "$@" -ts "$timestamp"
fi
rm -f "$file.signed"
osslsigncode sign "$@" -in "$file" -out "$file.signed" >/dev/null
mv -f "$file.signed" "$file"
echo "Signed $(basename "$file")"
