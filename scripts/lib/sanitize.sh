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
