#!/usr/bin/env bash
# Quelsum against md5sum on the same 16 MiB, side by side in one run: builds bench_digest
# optimised in its own build folder, runs it with repetitions and prints the median ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build-bench}
runs=${BENCH_REPETITIONS:-5}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DTAVEL_BUILD_UI=OFF -DTAVEL_BUILD_TESTS=OFF -DTAVEL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target bench_digest >/dev/null

results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$build/bench/bench_digest" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$results" --benchmark_out_format=csv

# bytes_per_second of the medians: our export over 16 MiB in memory, and the whole md5sum
# process over the same bytes in a file.
awk -F, '
    $1 ~ /BM_MD5\/16777216_median/ { ours = $6 }
    $1 ~ /BM_md5sum_program.*_median/ { theirs = $6 }
    END {
        if (ours == "" || theirs == "") { print "missing figures"; exit 1 }
        printf "16 MiB median: Quelsum MD5 %.1f MB/s, md5sum %.1f MB/s, ratio %.2f\n",
            ours / 1e6, theirs / 1e6, ours / theirs
    }' "$results"
