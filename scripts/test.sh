#!/usr/bin/env bash
# Sets up, builds and runs every test: a bounded libFuzzer run over the settings file when clang
# is present, then the Qt Test suites and the replay of the fuzzing corpus through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

if command -v clang++ >/dev/null; then
    scripts/fuzz.sh "${RINGWISE_FUZZ_SECONDS:-60}"
else
    echo "clang++ not found: the fuzz run is left out"
fi

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DRINGWISE_BUILD_TESTS=ON >/dev/null
cmake --build build-test --parallel "$(nproc)"
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure
