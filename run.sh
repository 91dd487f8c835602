#!/usr/bin/env bash
# Build Tavel and start it on the sample installation (a headless demo without a display).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup-env.sh
tavel_install_packages
tavel_configure_and_build
bin="$PWD/build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running the headless demo of tavel-cli."
    exec tools/demo.sh "$bin"
fi
exec "$bin/Tavel"
