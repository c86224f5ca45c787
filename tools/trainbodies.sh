#!/usr/bin/env bash
# Trains the photo reader's body network, vision/fitted/bodies.onnx (stamped in
# vision/fitted/bodies.txt), on the microscope photos, the only shared source whose licence
# allows training: where tools/bodyboxes finds each body, and scenes made from them. With
# --folds K it measures the reader out of sample instead: K networks, each trained without one
# fold of values, and tools/fitcolours reading each fold with its own network and a colour model
# fitted on the other folds. The same photos, commit and seed give the same file.
# Usage: tools/trainbodies.sh [PHOTOS] [--folds K] [--seed N] [--steps N]
#        (default PHOTOS: ../shared/photos/microscope)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/photosfolder.sh
folds=0
seed=20270102
steps=5000
while [ $# -gt 0 ]; do
    case "$1" in
        --folds) folds=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --steps) steps=$2; shift 2 ;;
        *) echo "usage: $0 [PHOTOS] [--folds K] [--seed N] [--steps N]" >&2; exit 2 ;;
    esac
done
scripts/setup.sh train
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRINGWISE_BUILD_TESTS=OFF \
    -DRINGWISE_PACKAGING_TESTS=OFF >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target bodyboxes fitcolours >/dev/null
boxes=build-bench/bodyboxes.csv
build-bench/tools/bodyboxes "$photos" --out "$boxes" --folds "${folds/#0/5}"
train() {
    /usr/bin/python3 tools/trainbodies.py "$boxes" "$photos" --seed "$seed" --steps "$steps" "$@"
}
if [ "$folds" -gt 0 ]; then
    for ((k = 0; k < folds; ++k)); do
        train --exclude-fold "$k" --out "build-bench/bodies-fold$k.onnx"
    done
    exec build-bench/tools/fitcolours "$photos" --folds "$folds" --networks build-bench/bodies
fi
train --out vision/fitted/bodies.onnx --stamp vision/fitted/bodies.txt \
    --commit "$(git rev-parse --short=12 HEAD 2>/dev/null || echo unknown)"
