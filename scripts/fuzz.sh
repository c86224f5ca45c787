#!/usr/bin/env bash
# A bounded libFuzzer run over the settings file reader and writer.
# Usage: scripts/fuzz.sh [seconds]   (default 60). New inputs go to a temporary folder; the
# checked-in corpus under fuzz/corpus is only read.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CXX=clang++ CC=clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRINGWISE_BUILD_FUZZ=ON -DRINGWISE_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_inifile
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
build-fuzz/fuzz/fuzz_inifile -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$found/" "$found" fuzz/corpus
