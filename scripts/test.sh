#!/bin/sh
# Installs what is missing, builds, and runs every test: the release build, then every test
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers.
set -eu
cd "$(dirname "$0")/.."

./scripts/setup-debian.sh

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Every test again, windows and the real program included, with our code instrumented (Qt is not).
# GUI is set explicitly so that a folder configured without the windows gets them back.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBELMORA_SANITIZE=ON -DBELMORA_BUILD_GUI=ON
cmake --build build-asan -j "$jobs"
# Any report fails its test; leaks that system libraries keep until exit are listed in
# tests/lsan.supp. The random run of the windows takes fewer steps at the sanitizers' pace.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
BELMORA_RANDOM_RUN_STEPS=4000 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The fuzzers, about a minute each, on the history reader, the settings layer and belmora-cli.
./scripts/fuzz.sh
