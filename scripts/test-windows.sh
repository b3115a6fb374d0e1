#!/bin/sh
# Installs what is missing, builds the core, belmora-cli and their tests for 64-bit Windows with
# MinGW-w64 (preset mingw-w64, folder build-mingw-w64) and runs the tests under Wine, in a Wine
# prefix inside the build folder.
set -eu
cd "$(dirname "$0")/.."

./scripts/setup-debian.sh windows

jobs=$(nproc 2>/dev/null || echo 2)
build=build-mingw-w64

cmake --preset mingw-w64 -DBUILD_TESTING=ON
cmake --build --preset mingw-w64 -j "$jobs"

# The same prefix and settings as the tests' emulator (cmake/mingw-w64.cmake).
WINEPREFIX="$(pwd)/$build/wine"
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml="
LC_ALL=C.UTF-8
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES LC_ALL
wine=/usr/lib/wine

# One Wine server for the whole run, with its services started before the first test: a service
# that a test starts keeps that test's output open, and ctest waiting, until the server ends.
mkdir -p "$WINEPREFIX"
"$wine/wineserver" -p </dev/null >/dev/null 2>&1
trap '"$wine/wineserver" -k >/dev/null 2>&1 || true' EXIT
"$wine/wine64" wineboot --init </dev/null >"$build/wineboot.log" 2>&1

ctest --preset mingw-w64 -j "$jobs"
