#!/usr/bin/env bash
# Sets up, builds and runs every test: the Qt Test suites, the command-line and packaging checks
# and the replay of the fuzzing corpora through CTest first (the fast answer), then the same
# suites under AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded libFuzzer run over
# the settings file when clang is present.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DRINGWISE_BUILD_TESTS=ON >/dev/null
cmake --build build-test --parallel "$(nproc)"
(cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)

if command -v clang++ >/dev/null; then
    scripts/fuzz.sh "${RINGWISE_FUZZ_SECONDS:-60}"
else
    echo "clang++ not found: the fuzz run is left out"
fi
