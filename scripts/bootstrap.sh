#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the demo and the tools
# need. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
    libgl-dev libvulkan-dev libxkbcommon-dev
    libxcb1-dev libxcb-xtest0-dev libxcb-shape0-dev libx11-xcb-dev
    libqt6network6 qt6-qpa-plugins
    libbenchmark-dev
    xvfb xauth openbox x11-utils x11-xserver-utils xdotool imagemagick
    fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { echo "bootstrap: everything is installed"; exit 0; }

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
