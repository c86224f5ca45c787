#!/usr/bin/env bash
# Sets up, builds and starts Ringwise.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DRINGWISE_BUILD_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)"
exec build/app/ringwise
