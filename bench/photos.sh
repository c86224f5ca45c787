#!/usr/bin/env bash
# Measures the photo reader on a folder of labelled photos: labels.csv holds "file,bands" with
# the bands as printed, first band first ("Blue Grey Red Gold"). Prints the share of photos whose
# value is right first and among the first three readings, how many readings given 80 % or more
# were wrong, and the time per photo; then the time for a 640 x 480 and a 12-megapixel photo, and
# the same photos cut out and pasted into whole scenes (turned, scaled, on plain and textured
# backgrounds, under a colour cast): how often the resistor is found there. With 20 values or
# fewer, each value's share too, and where values.csv has a condition column, each of its words'.
# A folder of sources (each a folder with labels.csv, or values.csv: "file,ohms,..." where only
# the value is known) gives one row per source instead: photos, read at all, value right first,
# among the first three, readings given 80 % or more and of them wrong, median time; and says
# which photos the colour tables were fitted on. --every N reads every N-th photo of each.
# Usage: bench/photos.sh [FOLDER] [--verbose] [--every N]   (default FOLDER: ../shared/photos)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-../shared/photos}
shift || true
scripts/setup.sh run
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRINGWISE_BUILD_TESTS=OFF \
    -DRINGWISE_PACKAGING_TESTS=OFF >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target photobench >/dev/null
if [ -f "$folder/labels.csv" ] || [ -f "$folder/values.csv" ]; then
    build-bench/tools/photobench "$folder" --scenes 240 "$@"
else
    build-bench/tools/photobench "$folder" "$@"
fi
