# Shared set-up of test.sh and run.sh: Debian packages, configure, build.
# Sourced, not run.

TAVEL_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    libsqlite3-dev sqlite3 libarchive-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    lhasa fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
)

tavel_install_packages() {
    local missing=() p
    for p in "${TAVEL_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

tavel_configure_and_build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE="${TAVEL_BUILD_TYPE:-RelWithDebInfo}" ${TAVEL_CMAKE_ARGS:-}
    cmake --build build -j2
}
