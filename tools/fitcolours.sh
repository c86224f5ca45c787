#!/usr/bin/env bash
# Refits the photo reader's band colour model, vision/fitted/colours.txt, on the microscope photos
# (the only shared source whose licence allows fitting), and with --folds K measures it out of
# sample instead: every photo of one value in one fold, each fold read by a model fitted on the
# others (with --far, each fold read as a camera three times as far and out of focus would take
# it; --bright, overexposed; --phone, with a phone's lively colours; --vivid, as livelier as the
# lively table's photos; --dull, washed out; --framed, at half size in a dark frame with two
# lamps' reflections; --distant, at its own size on a desk of 4000 by 3000 pixels, as a phone
# takes a part from a few times as far). The same photos and seed give the same file.
# Usage: tools/fitcolours.sh [PHOTOS] [--folds K [--far [--far-jpeg Q]
#        [--far-chroma jpeg|clean|clean-luma]] [--bright] [--phone|--vivid|--dull]
#        [--framed | --distant [--distant-width W]] [--networks PREFIX]] [--seed N]
#        [--variations N]
#        (default PHOTOS: ../shared/photos/microscope)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/photosfolder.sh
scripts/setup.sh run
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRINGWISE_BUILD_TESTS=OFF \
    -DRINGWISE_PACKAGING_TESTS=OFF >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target fitcolours >/dev/null
if printf '%s\n' "$@" | grep -qx -- --folds; then
    exec build-bench/tools/fitcolours "$photos" "$@"
fi
exec build-bench/tools/fitcolours "$photos" --out vision/fitted/colours.txt "$@"
