#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a number of seconds each. New inputs go to
# BUILD/corpus/<target>/ (the seeds of tests/fuzz/corpus/<target>/ are read, never written);
# a finding leaves its input in BUILD/findings/<target>/ and makes the run fail. Keep a mended
# finding as tests/fuzz/corpus/<target>/crash-<what> so that the suite replays it.
set -uo pipefail
build="$1"
seconds="$2"
targets="$(tr ';' ' ' <"$build/fuzz-targets.txt")"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
summary=()
for t in $targets; do
    mkdir -p "$build/corpus/$t" "$build/findings/$t"
    log="$build/findings/$t.log"
    echo "== $t: ${seconds}s"
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" "tests/fuzz/corpus/$t" >"$log" 2>&1
    code=$?
    execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    if [ $code -ne 0 ] || [ -n "$(ls -A "$build/findings/$t")" ]; then
        failed+=("$t")
        summary+=("$t: FINDING (exit $code, ${execs:-?} runs) — see $log and $build/findings/$t/")
        tail -n 30 "$log"
    else
        summary+=("$t: ${execs:-?} runs, no finding")
    fi
done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
    echo "Findings in: ${failed[*]}"
    exit 1
fi
