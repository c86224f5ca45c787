#!/usr/bin/env bash
# A bounded libFuzzer run over the settings file reader and writer.
# Usage: scripts/fuzz.sh [seconds]   (default 60). New inputs go to a temporary folder; the
# checked-in corpus under fuzz/corpus is only read. The fuzzer's log is shown when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CXX=clang++ CC=clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRINGWISE_BUILD_FUZZ=ON -DRINGWISE_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_inifile
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
echo "Fuzzing the settings file for $seconds s"
if ! build-fuzz/fuzz/fuzz_inifile -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$found/" "$found" fuzz/corpus >"$found/log" 2>&1; then
    cat "$found/log"
    echo "The fuzzer failed; the input that did it:"
    ls "$found"/crash-* "$found"/leak-* "$found"/timeout-* 2>/dev/null || true
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$found/log"
