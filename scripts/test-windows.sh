#!/bin/sh
# Installs what is missing, builds the core, belmora-cli and their tests for 64-bit Windows with
# MinGW-w64 (preset mingw-w64, folder build-mingw-w64) and runs the tests under Wine, in a Wine
# prefix inside the build folder; then makes the portable .zip and checks it.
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

# A test whose Wine process died before the program started (seen twice in some fifteen runs,
# on a busy machine: no output at all, within 0.02 s) gets a second run; a test that fails in
# earnest fails twice, and runs natively in the other builds too.
ctest --preset mingw-w64 -j "$jobs" --repeat until-pass:2

# The portable .zip, as a Windows user unpacks it: its files, and the companion run from the
# unpacked folder finds the history beside itself.
packages="$build/packages"
rm -rf "$packages"
cpack --config "$build/CPackConfig.cmake" -B "$packages" >"$build/cpack.log" 2>&1 ||
    { cat "$build/cpack.log"; exit 1; }
zip=$(cd "$packages" && ls belmora-*-portable-win64.zip)
(cd "$packages" && cmake -E tar xf "$zip")
folder="$packages/${zip%.zip}"
(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$packages/files"
LC_ALL=C sort tests/package/windows-zip-files.txt | diff -u - "$packages/files" ||
    { echo "the portable .zip's file list differs"; exit 1; }
"$wine/wine64" "$folder/belmora-cli.exe" paths >"$packages/paths" 2>&1 </dev/null
grep -q "^history: .*${zip%.zip}.OVL6DB.OVD" "$packages/paths" &&
    grep -q '^history-found: yes' "$packages/paths" ||
    { cat "$packages/paths"; echo "belmora-cli.exe from the .zip did not find its history"; exit 1; }
echo "portable .zip checked: $zip"
