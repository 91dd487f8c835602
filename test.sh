#!/usr/bin/env bash
# Build Tavel and run every test. Installs the Debian packages it needs when missing.
#   ./test.sh [CTEST-ARGS...]            the suite, built in build/
#   ./test.sh --sanitize [CTEST-ARGS...] the suite under AddressSanitizer and UndefinedBehavior-
#                                        Sanitizer, built in build-sanitize/ (no benchmarks)
#   ./test.sh --fuzz [SECONDS]           every fuzz target under libFuzzer with both sanitizers,
#                                        SECONDS each (default 60), built with clang in build-fuzz/
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup-env.sh

run_suite() {
    local dir="$1"
    shift
    cd "$dir"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"
}

case "${1:-}" in
--sanitize)
    shift
    tavel_install_packages
    tavel_configure_and_build build-sanitize -DTAVEL_SANITIZE=ON -DTAVEL_BUILD_BENCH=OFF
    # A finding ends the test program with an error; leaks are reported at its exit. The
    # window tests run clean under the offscreen platform: nothing of Qt's is suppressed.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    run_suite build-sanitize "$@"
    ;;
--fuzz)
    seconds="${2:-60}"
    tavel_install_packages "${TAVEL_PACKAGES[@]}" "${TAVEL_FUZZ_PACKAGES[@]}"
    tavel_configure_and_build build-fuzz -DTAVEL_FUZZ=ON \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    exec tools/run-fuzzers.sh build-fuzz "$seconds"
    ;;
*)
    tavel_install_packages
    tavel_configure_and_build
    run_suite build "$@"
    ;;
esac
