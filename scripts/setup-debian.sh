#!/bin/sh
# Installs what building and testing need on Debian 12; does nothing when all of it is there.
set -eu

PACKAGES="build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins \
qt6-translations-l10n libgl-dev libx11-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev \
fonts-ipafont-gothic clang libclang-rt-dev xvfb xdotool xauth"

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
