# Shared by the scripts: install what is missing from Debian's packages, then configure and build.
# Source it; do not run it.

GLIMMERTAIL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# By Debian package name, what each script needs. scripts/run installs only the first list.
# Building and playing the game; qt6-wayland lets it play on a Wayland desktop itself.
# ccache keeps compiled objects between builds and between clones of the tree.
GLIMMERTAIL_BUILD_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev libgl-dev qt6-wayland ccache)
# The tests: GoogleTest; an X server, key presses and screenshots for the end-to-end game; a
# headless Wayland compositor with its key presses, screenshots and window tree for the same on
# Wayland; Qt's input-context interface for the tests' on-screen keyboard; the validators of the
# desktop entry, the metainfo and the manual page; a private D-Bus session bus for the screen
# locker's signals.
GLIMMERTAIL_TEST_PACKAGES=(
    libgtest-dev libgmock-dev dbus-daemon
    xvfb xdotool x11-utils libx11-dev libsm-dev libice-dev imagemagick openbox
    sway wtype grim jq qt6-base-private-dev
    desktop-file-utils appstream groff-base man-db
)
# The Windows tree that scripts/test also builds and tests: Debian's MinGW-w64 cross compiler (the
# posix threads flavour), GoogleTest's sources to build with it, Wine to run the tests, wixl and
# msitools to build the installer and read it back, and osslsigncode with openssl to sign both
# with a throwaway certificate and check the signatures. Debian's Wine ships no fonts of its own
# and draws the dialogs in DejaVu Sans, whose letters the dialogs' font test reads back.
GLIMMERTAIL_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev googletest wine wine64 wixl msitools
    osslsigncode openssl fonts-dejavu-core
)
# The Windows program's release (scripts/windows): the cross compiler, wixl and msitools for the
# installer, osslsigncode to sign the program and the installer when given a certificate (and
# openssl to name it).
GLIMMERTAIL_WINDOWS_RELEASE_PACKAGES=(
    cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wixl msitools osslsigncode
    openssl
)
# The Debian package: its dependencies, hardening flags and the check of the result.
GLIMMERTAIL_PACKAGE_PACKAGES=(dpkg-dev file lintian)
# The score file's fuzzer: Debian's default clang and its sanitizer run-time libraries.
GLIMMERTAIL_FUZZ_PACKAGES=(clang libclang-rt-dev)
# The benchmarks: Google Benchmark, and an X server whose damage events time the first frame; for
# the Windows program beside it, Wine, a window manager and the X tools that play it.
GLIMMERTAIL_BENCH_PACKAGES=(libbenchmark-dev xvfb libx11-dev libxdamage-dev)
GLIMMERTAIL_BENCH_WINDOWS_PACKAGES=(
    "${GLIMMERTAIL_WINDOWS_RELEASE_PACKAGES[@]}" wine wine64 openbox xdotool x11-utils
)

# How long apt waits for another package manager (an unattended upgrade, another apt) to finish.
GLIMMERTAIL_APT_LOCK_SECONDS=600

# Runs apt-get as root (through sudo when needed) in the C locale, waiting for the package lock.
as_root_apt_get() {
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout="$GLIMMERTAIL_APT_LOCK_SECONDS" "$@"
}

# apt-get update takes the package lists' lock without waiting for it, whatever the timeout says:
# try again while another apt holds it.
update_package_lists() {
    local waited=0
    local output
    while ! output="$(as_root_apt_get update -qq 2>&1)"; do
        if [[ "$output" != *"Could not get lock"* ]] ||
            [ "$waited" -ge "$GLIMMERTAIL_APT_LOCK_SECONDS" ]; then
            printf '%s\n' "$output" >&2
            return 1
        fi
        if [ "$waited" -eq 0 ]; then
            echo "Waiting for another package manager to finish..."
        fi
        sleep 5
        waited=$((waited + 5))
    done
    if [ -n "$output" ]; then
        printf '%s\n' "$output"
    fi
}

# Installs the named packages that are not installed yet; does nothing when all are present.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    update_package_lists
    as_root_apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# The tests' tree: scripts/test builds all of it, scripts/package --try one helper from it.
GLIMMERTAIL_TEST_TREE=build
GLIMMERTAIL_TEST_TREE_OPTIONS=(-DCMAKE_BUILD_TYPE=Debug -DGLIMMERTAIL_WERROR=ON)

# The core and the Windows program, built with MinGW-w64 and tested under Wine (its prefix inside
# the tree).
GLIMMERTAIL_WINDOWS_TREE=build-windows
GLIMMERTAIL_WINDOWS_TREE_OPTIONS=(
    -DCMAKE_TOOLCHAIN_FILE="$GLIMMERTAIL_ROOT/cmake/MinGW-w64-x86_64.cmake"
    -DCMAKE_BUILD_TYPE=Debug -DGLIMMERTAIL_WERROR=ON
)

# The same tests with AddressSanitizer and UndefinedBehaviorSanitizer watching (scripts/test).
GLIMMERTAIL_SANITIZE_TREE=build-sanitize
GLIMMERTAIL_SANITIZE_TREE_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Debug -DGLIMMERTAIL_WERROR=ON -DGLIMMERTAIL_SANITIZE=ON
)

# The fuzzers (scripts/fuzz): clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, and none of the tests.
GLIMMERTAIL_FUZZ_TREE=build-fuzz
GLIMMERTAIL_FUZZ_TREE_OPTIONS=(
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    -DGLIMMERTAIL_BUILD_TESTS=OFF -DGLIMMERTAIL_BUILD_FUZZ=ON
)

# The Windows program as shipped (scripts/windows), apart from the tested tree above.
GLIMMERTAIL_WINDOWS_RELEASE_TREE=build-windows-release
GLIMMERTAIL_WINDOWS_RELEASE_TREE_OPTIONS=(
    -DCMAKE_TOOLCHAIN_FILE="$GLIMMERTAIL_ROOT/cmake/MinGW-w64-x86_64.cmake"
    -DCMAKE_BUILD_TYPE=Release -DGLIMMERTAIL_WERROR=ON -DGLIMMERTAIL_BUILD_TESTS=OFF
)

# Paths relative to the tree, so that another clone's objects can be reused.
export CCACHE_BASEDIR="$GLIMMERTAIL_ROOT" CCACHE_NOHASHDIR=1

# Configures a build folder: the first time in full, then only the given settings.
# Usage: configure_tree BUILD_DIR [extra cmake arguments...]
configure_tree() {
    local build_dir="$1"
    shift
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        local launcher=()
        if command -v ccache >/dev/null; then
            launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        fi
        cmake -S "$GLIMMERTAIL_ROOT" -B "$build_dir" -G Ninja "${launcher[@]}" "$@"
    else
        cmake "$build_dir" "$@" >/dev/null
    fi
}

# Configures and builds the whole tree into a build folder.
# Usage: build_tree BUILD_DIR [extra cmake arguments...]
build_tree() {
    configure_tree "$@"
    cmake --build "$1" --parallel "$(nproc)"
}
