#!/usr/bin/env bash
# Makes the Debian package from a build and checks its name, metadata and contents, and lintian's
# verdict where lintian is installed.
# Usage: check-deb.sh <build folder> <version> <id>
set -euo pipefail
build=$1
version=$2
id=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$out/ringwise_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb (found: $(ls "$out"))"

# Reproducible: a second package made a second later is the same to the byte.
sleep 1.1
(cd "$build" && cpack -G DEB -B "$out/again" >/dev/null)
cmp -s "$deb" "$out/again/$(basename "$deb")" ||
    fail "two packages of the same build differ: $(cmp "$deb" "$out/again/$(basename "$deb")")"

[ "$(dpkg-deb -f "$deb" Package)" = ringwise ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
[ "$(dpkg-deb -f "$deb" Section)" = electronics ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6 libopencv-core406 \
    libopencv-imgproc406; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/bin/ringwise ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
    ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/icons/hicolor/16x16/apps/$id.png \
    ./usr/share/man/man1/ringwise.1.gz ./usr/share/doc/ringwise/copyright \
    ./usr/share/doc/ringwise/changelog.gz; do
    grep -qx "$path" <<<"$contents" || fail "package lacks $path"
done

if command -v lintian >/dev/null; then
    report=$(lintian "$deb" 2>/dev/null || true)
    if grep -q '^E:' <<<"$report"; then
        echo "$report"
        fail "lintian reports errors"
    fi
fi
echo "The Debian package is complete."
