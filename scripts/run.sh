#!/bin/sh
# Installs what building and running need, builds the program (Release) and starts it with the
# sample history beside it (a history file already there is kept).
set -eu
cd "$(dirname "$0")/.."

./scripts/setup-debian.sh run

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release
cmake --build --preset release --target belmora -j "$jobs"
exec ./build/bin/belmora "$@"
