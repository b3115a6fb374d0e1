#!/bin/sh
# Installs what is missing, builds the program (Release) and starts it with the sample history
# beside it (a history file already there is kept).
set -eu
cd "$(dirname "$0")/.."

./scripts/setup-debian.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --target belmora -j "$jobs"
exec ./build/bin/belmora "$@"
