#!/usr/bin/env bash
# Reproducible from any checkout: two fresh clones of the same commit, in folders of different
# names, built and packaged one after the other, give the same package to the byte.
# Usage: check-clones.sh <source folder> <version>
set -euo pipefail
source=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
arch=$(dpkg --print-architecture)
for name in first second-clone; do
    git clone --quiet --no-hardlinks "$source" "$work/$name"
    cmake -S "$work/$name" -B "$work/$name/build" -DCMAKE_BUILD_TYPE=Release \
        -DRINGWISE_BUILD_TESTS=OFF >/dev/null
    cmake --build "$work/$name/build" --parallel "$(nproc)" >/dev/null
    (cd "$work/$name/build" && cpack -G DEB -B "$work/$name/dist" >/dev/null)
    [ -f "$work/$name/dist/ringwise_${version}_$arch.deb" ] || fail "no package from $name"
done
cmp "$work/first/dist/ringwise_${version}_$arch.deb" \
    "$work/second-clone/dist/ringwise_${version}_$arch.deb" ||
    fail "two clones of one commit give different packages"
echo "Two clones of one commit give the same package."
