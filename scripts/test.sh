#!/usr/bin/env bash
# Sets up, builds and runs every test: the Qt Test suites, the command-line and packaging checks
# and the replay of the fuzzing corpus through CTest first (the fast answer), then the same
# suites built with AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded libFuzzer run
# over the settings file when clang is present. Ends on one line "N passed, N failed" (every
# test of both CTest runs and every fuzz target; a build that fails counts as one failure), and
# a non-zero status when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/tally.sh

passed=0
failed=0
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
add() {
    read -r p f <<<"$1"
    passed=$((passed + p))
    failed=$((failed + f))
}
finish() {
    echo
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}

echo "== Checking the packages the tests need"
scripts/setup.sh test || { failed=$((failed + 1)); finish; }

echo "== Building the test suites (Debug)"
if cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DRINGWISE_BUILD_TESTS=ON >/dev/null &&
    cmake --build build-test --parallel "$(nproc)"; then
    echo "== Running the test suites"
    (cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure) 2>&1 |
        tee "$logs/ctest.log"
    add "$(tally_ctest "$logs/ctest.log")"
else
    failed=$((failed + 1))
fi

echo "== Building the same suites with AddressSanitizer and UndefinedBehaviorSanitizer"
if cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DRINGWISE_BUILD_TESTS=ON \
    -DRINGWISE_PACKAGING_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null &&
    cmake --build build-asan --parallel "$(nproc)"; then
    echo "== Running them under the sanitizers"
    # Leaks are not checked: Qt and fontconfig keep process-wide caches until exit.
    (cd build-asan && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
        ctest --output-on-failure) 2>&1 | tee "$logs/asan.log"
    add "$(tally_ctest "$logs/asan.log")"
else
    failed=$((failed + 1))
fi

if command -v clang++ >/dev/null; then
    echo "== Building the fuzz targets and fuzzing the settings file and the photo decoder"
    scripts/fuzz.sh "${RINGWISE_FUZZ_SECONDS:-60}" 2>&1 | tee "$logs/fuzz.log"
    add "$(tally_fuzz "$logs/fuzz.log")"
else
    echo "clang++ not found: the fuzz run is left out"
fi
finish
