#!/bin/sh
# Takes a screenshot of every window at 100 %, 150 % and 200 % text scaling (QT_FONT_DPI 96, 144
# and 192) on a virtual X display (Xvfb), into build/screenshots/<scale>/, while the same run
# checks that no text is clipped (the check fails the script).
set -eu
cd "$(dirname "$0")/.."

./scripts/setup-debian.sh test

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build --target text_fit_tests -j "$jobs"

work=$(mktemp -d)
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

. ./scripts/virtual-display.sh
start_virtual_display "$work" 1600x1200 || exit 1

status=0
for dpi in 96 144 192; do
    scale=$((dpi * 100 / 96))
    folder="build/screenshots/$scale"
    rm -rf "$folder"
    echo "== $scale % (QT_FONT_DPI=$dpi)"
    QT_FONT_DPI=$dpi BELMORA_SCREENSHOT_DIR="$folder" ./build/tests/text_fit_tests -silent || status=1
done
echo "screenshots in build/screenshots/100, 150 and 200"
exit $status
