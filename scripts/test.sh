#!/usr/bin/env bash
# Sets up, builds and runs every test: the Qt Test suites, the command-line and packaging checks
# and the replay of the fuzzing corpus through CTest first (the fast answer), then the same
# suites built with AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded libFuzzer run
# over the settings file when clang is present.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DRINGWISE_BUILD_TESTS=ON >/dev/null
cmake --build build-test --parallel "$(nproc)"
(cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)

echo "== The same suites under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DRINGWISE_BUILD_TESTS=ON \
    -DRINGWISE_PACKAGING_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan --parallel "$(nproc)"
# Leaks are not checked: Qt and fontconfig keep process-wide caches until exit.
(cd build-asan && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure)

if command -v clang++ >/dev/null; then
    scripts/fuzz.sh "${RINGWISE_FUZZ_SECONDS:-60}"
else
    echo "clang++ not found: the fuzz run is left out"
fi
