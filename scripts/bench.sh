#!/bin/sh
# Builds and runs the engine benchmarks (Release, Google Benchmark); not part of the tests.
set -eu
cd "$(dirname "$0")/.."

./scripts/setup-debian.sh bench

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBELMORA_BUILD_GUI=OFF \
    -DBUILD_TESTING=OFF -DBELMORA_BUILD_BENCH=ON
cmake --build build-bench --target belmora_bench -j "$jobs"
exec ./build-bench/bin/belmora_bench "$@"
