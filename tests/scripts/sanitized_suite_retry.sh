#!/usr/bin/env bash
# The sanitized run tells LeakSanitizer's own tracer crashing apart from a real failure: a test
# whose only fault is that crash runs once more; a leak, a failed case, any other failure, or the
# crash twice fails the run. Each case is a one-test suite of its own, whose test prints what a
# test binary would, run by ctest as scripts/test runs the sanitized suite.
# Usage: sanitized_suite_retry.sh
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/sanitize.sh
source "$here/../../scripts/lib/sanitize.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/glimmertail-retry.XXXXXX")"
trap 'rm -rf "$work"' EXIT

readonly CRASH='Tracer caught signal 11: addr=0x0 pc=0x0 sp=0x0
==1==LeakSanitizer has encountered a fatal error.'
readonly PASSED='Totals: 9 passed, 0 failed, 0 skipped, 0 blacklisted, 120ms'
readonly LEAK='==1==ERROR: LeakSanitizer: detected memory leaks'
readonly FAILED_CASE='FAIL!  : SomeTest::someCase() Compared values are not the same'

# Makes a suite whose one test prints FIRST and exits 1 on its first run, and on later runs prints
# LATER and exits with LATER_STATUS. Usage: make_suite DIR FIRST LATER LATER_STATUS
make_suite() {
    local dir="$1"
    mkdir -p "$dir"
    printf '%s\n' "$2" >"$dir/first"
    printf '%s\n' "$3" >"$dir/later"
    cat >"$dir/test.sh" <<SCRIPT
if [ -f "$dir/ran" ]; then cat "$dir/later"; exit $4; fi
touch "$dir/ran"; cat "$dir/first"; exit 1
SCRIPT
    printf 'add_test(the_test "/bin/bash" "%s")\n' "$dir/test.sh" >"$dir/CTestTestfile.cmake"
}

failures=0
# Usage: expect CASE STATUS RUNS PATTERN FIRST LATER LATER_STATUS
# STATUS is what the run must end with, RUNS how often the test must have run.
expect() {
    local name="$1" status="$2" runs="$3" pattern="$4" dir="$work/$1"
    make_suite "$dir" "$5" "$6" "$7"
    local actual=0
    run_sanitized_suite "$dir" >"$dir/output" 2>&1 || actual=$?
    local ran=1
    grep -q 'running the_test once more' "$dir/output" && ran=2
    if [ "$actual" -ne "$status" ] || [ "$ran" -ne "$runs" ] || ! grep -qE -- "$pattern" "$dir/output"; then
        echo "FAIL: $name: status $actual (expected $status), $ran runs (expected $runs):"
        sed 's/^/    /' "$dir/output"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

expect "the tracer crashed once" 0 2 "the_test passed on its second run" \
    "$PASSED"$'\n'"$CRASH" "$PASSED" 0
expect "the tracer crashed twice" 1 2 "the_test failed again on its second run" \
    "$PASSED"$'\n'"$CRASH" "$PASSED"$'\n'"$CRASH" 1
expect "a leak beside the crash" 1 1 "Failed under the sanitizers: the_test" \
    "$LEAK"$'\n'"$CRASH" "$PASSED" 0
expect "a failed case beside the crash" 1 1 "Failed under the sanitizers: the_test" \
    "$FAILED_CASE"$'\n'"$CRASH" "$PASSED" 0
expect "a failure of another kind" 1 1 "Failed under the sanitizers: the_test" \
    "==1==ERROR: AddressSanitizer: heap-use-after-free" "$PASSED" 0

if [ "$failures" -ne 0 ]; then
    echo "$failures cases failed"
    exit 1
fi
