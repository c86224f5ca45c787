#!/usr/bin/env bash
# Installs the build into a temporary root and checks that every file is where the desktop looks
# for it: the program, its desktop entry and metainfo under the program's id, the icon at every
# size and as SVG, the manual page; and that the entry, metainfo and icon name agree.
# Usage: check-install.sh <build folder> <id>
set -euo pipefail
build=$1
id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }

usr=$root/usr
[ -x "$usr/bin/ringwise" ] || fail "no executable usr/bin/ringwise"
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "metainfo does not validate"

grep -qx "Icon=$id" "$desktop" || fail "desktop entry names another icon"
grep -qx "StartupWMClass=$id" "$desktop" || fail "desktop entry names another window class"
grep -qx "Exec=ringwise" "$desktop" || fail "desktop entry starts another program"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo has another id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo launches another desktop entry"

for size in 16 24 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || fail "no ${size} px icon"
    file "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not $size x $size"
done
svg=$usr/share/icons/hicolor/scalable/apps/$id.svg
[ -f "$svg" ] || fail "no scalable icon"
grep -q '<svg' "$svg" || fail "the scalable icon is not SVG"
[ -f "$usr/share/man/man1/ringwise.1.gz" ] || fail "no manual page"
[ -f "$usr/share/doc/ringwise/copyright" ] || fail "no copyright file"

# The window is a module the installed program finds on its own; the command line needs none.
module=$(find "$usr/lib" -name ringwise-window.so | head -n 1)
[ -n "$module" ] || fail "no window module under usr/lib"
# The photo reader is a module of its own: starting the window maps no OpenCV library.
reader=$(find "$usr/lib" -name ringwise-reader.so | head -n 1)
[ -n "$reader" ] || fail "no photo reader module under usr/lib"
if readelf -d "$module" | grep -q 'NEEDED.*opencv'; then
    fail "the window module links OpenCV"
fi
readelf -d "$reader" | grep -q 'NEEDED.*opencv_core' || fail "the reader module lacks OpenCV"
status=0
XDG_CONFIG_HOME="$root/config" timeout 3 "$usr/bin/ringwise" -platform offscreen \
    >/dev/null 2>"$root/window.err" || status=$?
[ "$status" -eq 124 ] || fail "the installed window did not stay open: $(cat "$root/window.err")"
mv "$module" "$root/hidden.so"
[ "$("$usr/bin/ringwise" --value 4k7 | head -n 1)" = "4,7 Kilo Ohm" ] ||
    fail "the command line needs the window module"
photo=$(dirname "$0")/../vision/photos/4B-56K-T5-2.jpg
[ "$("$usr/bin/ringwise" --photo "$photo" | head -n 1)" = "$(printf '56 Kilo Ohm\tTolerance +- 5%%')" ] ||
    fail "--photo needs the window module"
echo "The installed layout is complete."
