#!/usr/bin/env bash
# Sets up, builds and packages Ringwise for Debian: dist/ringwise_<version>_<arch>.deb.
# Install it with: sudo apt install ./dist/ringwise_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DRINGWISE_BUILD_TESTS=OFF >/dev/null
cmake --build build-package --parallel "$(nproc)"
(cd build-package && cpack -G DEB -B "$PWD/../dist" >/dev/null)
rm -rf dist/_CPack_Packages
ls dist/ringwise_*.deb
