#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks: the micro-benchmarks, the start-up of the real window
# to its first frame against a bare Qt window's, alternately, and the memory of a long session,
# under Xvfb (offscreen where Xvfb is missing).
# Usage: scripts/bench.sh [runs]   (default 15 of each)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh bench
runs=${1:-15}

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRINGWISE_BUILD_BENCH=ON \
    -DRINGWISE_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target bench_micro bench_startup bench_bare \
    bench_soak bench_coreline bench_combine bench_labels ringwise

echo "== Micro-benchmarks"
build-bench/bench/bench_micro --benchmark_min_time=0.2

echo
echo "== Making a value from parts (time per target)"
build-bench/bench/bench_combine

echo
echo "== Labels to PDF"
build-bench/bench/bench_labels

echo
echo "== Start-up to the end of the first frame, and peak memory, $runs runs each, alternating"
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
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work
# Warm the file cache, and learn the real window's size for the bare one.
build-bench/bench/bench_startup >"$work/out" 2>/dev/null
read -r _ width height < <(grep '^size' "$work/out")
build-bench/bench/bench_bare "$width" "$height" >/dev/null 2>&1
echo "(both windows $width x $height)"

# Time to the first frame: from the shell's clock just before the program starts to the
# program's clock at the end of its first paint, in microseconds; the exit is not counted. Peak
# resident memory in KiB from GNU time.
run() {
    local program=$1
    shift
    local start=${EPOCHREALTIME/./}
    /usr/bin/time -f "%M" -o "$work/rss" build-bench/bench/$program "$@" >"$work/out" 2>/dev/null
    local frame
    frame=$(awk '/^frame/ { print $2 }' "$work/out")
    echo "$((frame - start)) $(cat "$work/rss")" >>"$work/$program"
}
for ((i = 0; i < runs; i++)); do
    run bench_bare "$width" "$height"
    run bench_startup
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
bare_s=$(awk '{ print $1 }' "$work/bench_bare" | median)
bare_kb=$(awk '{ print $2 }' "$work/bench_bare" | median)
real_s=$(awk '{ print $1 }' "$work/bench_startup" | median)
real_kb=$(awk '{ print $2 }' "$work/bench_startup" | median)
awk -v bs="$bare_s" -v bk="$bare_kb" -v rs="$real_s" -v rk="$real_kb" 'BEGIN {
    printf "%-22s %16s %14s\n", "", "to first frame", "peak RSS"
    printf "%-22s %13.1f ms %10d KiB\n", "bare Qt window", bs / 1000, bk
    printf "%-22s %13.1f ms %10d KiB\n", "Ringwise window", rs / 1000, rk
    printf "%-22s %16.2f %14.2f\n", "ratio real/bare (goal)", rs / bs, rk / bk
    printf "%-22s %16s %14s\n", "", "(<= 1.30)", "(<= 1.15)"
}'

echo
echo "== Memory over a day's use (5,000 language switches, 5,000 picks)"
build-bench/bench/bench_soak

echo
echo "== Processor time of the command line: batches of 20 runs, $runs batches each, alternating"
echo "(user + system per run, medians of the batches)"
batch() { # <file> <program> [arguments]: processor milliseconds per run of a batch of 20
    local file=$1
    shift
    /usr/bin/time -f "%U %S" -o "$work/t" bash -c 'for i in $(seq 20); do "$@" >/dev/null; done' \
        _ "$@"
    awk '{ print ($1 + $2) * 1000 / 20 }' "$work/t" >>"$work/$file"
}
for ((i = 0; i < runs; i++)); do
    batch coreline build-bench/bench/bench_coreline
    batch bands build-bench/app/ringwise --bands red,red,black,black,brown
done
core_ms=$(median <"$work/coreline")
bands_ms=$(median <"$work/bands")
awk -v c="$core_ms" -v b="$bands_ms" 'BEGIN {
    printf "%-34s %8.2f ms\n", "QtCore program printing one line", c
    printf "%-34s %8.2f ms\n", "ringwise --bands (5 bands)", b
    printf "%-34s %8.2f (goal <= 1.5)\n", "ratio", (c > 0 ? b / c : 0)
}'
