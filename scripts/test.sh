#!/bin/sh
# Installs what is missing, builds, and runs every test: the release build and its package
# check, the Windows build of the core and belmora-cli under Wine, then every test again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers.
set -eu
cd "$(dirname "$0")/.."

./scripts/setup-debian.sh test

jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset release -DBUILD_TESTING=ON
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

# The .deb and the portable archive, unpacked and run from a scratch root.
./scripts/check-package.sh build

# The core, belmora-cli and their tests built for Windows and run under Wine.
./scripts/test-windows.sh

# Every test again, windows and the real program included, with our code instrumented (Qt is not).
# Any report fails its test; leaks that system libraries keep until exit are listed in
# tests/lsan.supp. The random run of the windows takes fewer steps at the sanitizers' pace.
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# The fuzzers, about a minute each, on the history reader, the settings layer and belmora-cli.
./scripts/fuzz.sh
