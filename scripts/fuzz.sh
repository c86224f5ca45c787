#!/usr/bin/env bash
# A bounded libFuzzer run over the settings file (the text-level target and the file-level one)
# and over the photo decoder, half the time each.
# Usage: scripts/fuzz.sh [seconds]   (default 60 in all). New inputs go to a temporary folder;
# the checked-in corpus under fuzz/corpus is only read. Each target ends on a line
# "fuzz <target>: passed" or "fuzz <target>: failed"; the fuzzer's log is shown when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CXX=clang++ CC=clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRINGWISE_BUILD_FUZZ=ON -DRINGWISE_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_inifile fuzz_settingsfile fuzz_image
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
status=0
for target in fuzz_inifile fuzz_settingsfile fuzz_image; do
    echo "Fuzzing $target for $((seconds / 2)) s"
    mkdir -p "$found/$target"
    if ! build-fuzz/fuzz/$target -max_total_time="$((seconds / 2))" -max_len=8192 \
        -print_final_stats=1 -artifact_prefix="$found/$target/" "$found/$target" \
        "$( [ "$target" = fuzz_image ] && echo fuzz/images || echo fuzz/corpus )" \
        >"$found/$target.log" 2>&1; then
        cat "$found/$target.log"
        echo "The fuzzer failed; the input that did it:"
        ls "$found/$target"/crash-* "$found/$target"/leak-* "$found/$target"/timeout-* \
            2>/dev/null || true
        echo "fuzz $target: failed"
        status=1
        continue
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$found/$target.log"
    echo "fuzz $target: passed"
done
exit $status
