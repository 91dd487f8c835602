# Shared set-up of test.sh and run.sh: Debian packages, configure, build.
# Sourced, not run.

TAVEL_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    libsqlite3-dev sqlite3 libarchive-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    lhasa fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
)

# ./test.sh --fuzz builds the fuzz targets with clang's libFuzzer.
TAVEL_FUZZ_PACKAGES=(clang)

# Installs the packages given (default: TAVEL_PACKAGES) that are missing.
tavel_install_packages() {
    local wanted=("$@") missing=() p
    [ ${#wanted[@]} -eq 0 ] && wanted=("${TAVEL_PACKAGES[@]}")
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures and builds into a build folder (default build/); further arguments go to CMake.
tavel_configure_and_build() {
    local dir="${1:-build}"
    [ $# -gt 0 ] && shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${TAVEL_BUILD_TYPE:-RelWithDebInfo}" ${TAVEL_CMAKE_ARGS:-} "$@"
    cmake --build "$dir" -j2
}
