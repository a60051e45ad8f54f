# The sanitizers' run-time options for the checked build: any report fails the run.
# Source it after common.sh; do not run it.

# True when LeakSanitizer can do its work here: it stops the process to scan it, which some
# sandboxes and debuggers forbid. Probed with a tiny program built into BUILD_DIR.
leak_checker_works() {
    local build_dir="$1"
    mkdir -p "$build_dir/lsan-probe"
    local probe="$build_dir/lsan-probe/probe"
    printf 'int main() { return 0; }\n' >"$build_dir/lsan-probe/probe.cpp"
    "${CXX:-g++}" -fsanitize=address "$build_dir/lsan-probe/probe.cpp" -o "$probe" || return 1
    ASAN_OPTIONS=detect_leaks=1 "$probe" >/dev/null 2>&1
}

# Exports the options for every sanitized program started from here on: the tests, and the
# test discovery that runs while BUILD_DIR is built.
# Usage: export_sanitizer_options BUILD_DIR
export_sanitizer_options() {
    local build_dir="$1"
    local detect_leaks=1
    if ! leak_checker_works "$build_dir"; then
        echo "LeakSanitizer cannot run here; checking memory errors without leak checks."
        detect_leaks=0
    fi
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=${detect_leaks}"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    # Only leaks inside system libraries are let through; see the file for which and why.
    export LSAN_OPTIONS="suppressions=$GLIMMERTAIL_ROOT/tests/lsan.supp:print_suppressions=0"
}

# The output a test printed in the last run of the suite in BUILD_DIR.
# Usage: last_test_output BUILD_DIR TEST_NAME
last_test_output() {
    awk -v name="$2" '
        $0 ~ /^[0-9]+\/[0-9]+ Test: / && substr($0, index($0, ": ") + 2) == name { inside = 1; next }
        inside && /^<end of output>$/ { exit }
        inside { print }' "$1/Testing/Temporary/LastTest.log"
}

# True when a test's output shows LeakSanitizer's own tracer crashing as it stopped the process to
# look for leaks, and nothing else wrong: no leak reported, no other sanitizer report, no failed
# case. The tracer does that at random on some machines (others' CI sees it too); it says nothing
# about the test.
tracer_crash_only() {
    local output="$1"
    grep -qE 'Tracer caught signal 11|LeakSanitizer has encountered a fatal error' <<<"$output" &&
        ! grep -qE 'LeakSanitizer: detected memory leaks|ERROR: AddressSanitizer|runtime error:' \
            <<<"$output" &&
        ! grep -qE '^FAIL!|^\[  FAILED  \]|^FAIL:|, [1-9][0-9]* failed,' <<<"$output"
}

# Runs the suite in BUILD_DIR under the sanitizers. A test that failed only because LeakSanitizer's
# tracer crashed runs once more, and the run says so; a leak report, a failed case, any other
# failure, or the same crash a second time fails the run.
# Usage: run_sanitized_suite BUILD_DIR [ctest arguments...]
run_sanitized_suite() {
    local build_dir="$1"
    shift
    if ctest --test-dir "$build_dir" --output-on-failure "$@"; then
        return 0
    fi
    local failed="$build_dir/Testing/Temporary/LastTestsFailed.log"
    [ -s "$failed" ] || return 1
    # Read before any test runs again, which rewrites both logs.
    local entries=() outputs=() entry
    while IFS= read -r entry; do
        entries+=("$entry")
        outputs+=("$(last_test_output "$build_dir" "${entry#*:}")")
    done <"$failed"
    local i number name status=0
    for i in "${!entries[@]}"; do
        number="${entries[$i]%%:*}"
        name="${entries[$i]#*:}"
        if ! tracer_crash_only "${outputs[$i]}"; then
            echo "Failed under the sanitizers: $name"
            status=1
            continue
        fi
        echo "LeakSanitizer's tracer crashed at the end of $name, with no leak and no failed" \
            "case: running $name once more."
        if ctest --test-dir "$build_dir" --output-on-failure -I "$number,$number" "$@"; then
            echo "$name passed on its second run."
        else
            echo "$name failed again on its second run."
            status=1
        fi
    done
    return "$status"
}
