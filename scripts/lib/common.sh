# Shared by the scripts: install what is missing from Debian's packages, then configure and build.
# Source it; do not run it.

GLIMMERTAIL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Everything the game, its tests and its benchmarks need, by Debian package name.
GLIMMERTAIL_PACKAGES=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool x11-utils libx11-dev libxdamage-dev libsm-dev libice-dev
    imagemagick desktop-file-utils dpkg-dev file
    clang-14 libclang-rt-14-dev
)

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
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# Configures (once) and builds the tree into a build folder.
# Usage: build_tree BUILD_DIR [extra cmake arguments...]
build_tree() {
    local build_dir="$1"
    shift
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        cmake -S "$GLIMMERTAIL_ROOT" -B "$build_dir" -G Ninja "$@"
    else
        cmake "$build_dir" "$@" >/dev/null
    fi
    cmake --build "$build_dir" --parallel "$(nproc)"
}
