#!/usr/bin/env bash
# Build Tavel and run every test. Installs the Debian packages it needs when missing.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup-env.sh
tavel_install_packages
tavel_configure_and_build
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"
