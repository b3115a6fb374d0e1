#!/bin/sh
# Installs what is missing on Debian 12 for one purpose; does nothing when all of it is there.
# usage: setup-debian.sh run|test|windows|fuzz|bench
#   run      building and running the program
#   test     the above, plus the tests, the sanitizer build and the package check
#   windows  the Windows cross build of the core, belmora-cli and their tests, run under Wine
#   fuzz     the libFuzzer targets (clang)
#   bench    the engine benchmarks
set -eu

RUN="build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins \
qt6-translations-l10n libgl-dev libcli11-dev nlohmann-json3-dev fonts-ipafont-gothic"
TEST="$RUN libgtest-dev libgmock-dev libx11-dev xvfb xdotool xauth \
help2man dpkg-dev file desktop-file-utils appstream"
# GoogleTest as sources (googletest), built by the cross compiler; CLI11 and the JSON library are
# header-only and serve both compilers.
WINDOWS="cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 googletest \
libcli11-dev nlohmann-json3-dev"
FUZZ="build-essential cmake libcli11-dev nlohmann-json3-dev clang libclang-rt-dev"
BENCH="build-essential cmake libcli11-dev nlohmann-json3-dev libbenchmark-dev"

case "${1:-}" in
run) PACKAGES=$RUN ;;
test) PACKAGES=$TEST ;;
windows) PACKAGES=$WINDOWS ;;
fuzz) PACKAGES=$FUZZ ;;
bench) PACKAGES=$BENCH ;;
*)
    echo "usage: $0 run|test|windows|fuzz|bench" >&2
    exit 2
    ;;
esac

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi

echo "Installing:$missing"
$SUDO apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
