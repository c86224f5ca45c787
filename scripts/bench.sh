#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks: the micro-benchmarks, then the start-up of the real
# window against a bare Qt window, alternately, under Xvfb (offscreen where Xvfb is missing).
# Usage: scripts/bench.sh [runs]   (default 15 of each)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh bench
runs=${1:-15}

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRINGWISE_BUILD_BENCH=ON \
    -DRINGWISE_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target bench_micro bench_startup bench_bare

echo "== Micro-benchmarks"
build-bench/bench/bench_micro --benchmark_min_time=0.2

echo
echo "== Start-up to first frame and peak memory, $runs runs each, alternating"
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
if command -v Xvfb >/dev/null; then
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    export DISPLAY=$display
    unset QT_QPA_PLATFORM
    echo "(Xvfb $display)"
else
    export QT_QPA_PLATFORM=offscreen
    echo "(offscreen)"
fi
export XDG_RUNTIME_DIR=$work
for program in bench_bare bench_startup; do
    build-bench/bench/$program >/dev/null 2>&1 # warm the file cache
done
# Wall time in microseconds from the shell's clock (GNU time's is in hundredths of a second),
# peak resident memory in KiB from GNU time.
for ((i = 0; i < runs; i++)); do
    for program in bench_bare bench_startup; do
        start=${EPOCHREALTIME/./}
        /usr/bin/time -f "%M" -o "$work/rss" build-bench/bench/$program >/dev/null 2>&1
        end=${EPOCHREALTIME/./}
        echo "$(((end - start))) $(cat "$work/rss")" >>"$work/$program"
    done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
bare_s=$(awk '{ print $1 }' "$work/bench_bare" | median)
bare_kb=$(awk '{ print $2 }' "$work/bench_bare" | median)
real_s=$(awk '{ print $1 }' "$work/bench_startup" | median)
real_kb=$(awk '{ print $2 }' "$work/bench_startup" | median)
awk -v bs="$bare_s" -v bk="$bare_kb" -v rs="$real_s" -v rk="$real_kb" 'BEGIN {
    printf "%-22s %12s %14s\n", "", "median wall", "median peak RSS"
    printf "%-22s %9.1f ms %11d KiB\n", "bare Qt window", bs / 1000, bk
    printf "%-22s %9.1f ms %11d KiB\n", "Ringwise window", rs / 1000, rk
    printf "%-22s %12.2f %14.2f\n", "ratio real/bare", rs / bs, rk / bk
}'
