#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Vorqel needs.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev qt6-svg-dev libqcustomplot-dev libqt6opengl6-dev libqt6svg6
  libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libfreexl-dev libxlsxwriter-dev libzip-dev zlib1g-dev libsimdjson-dev libssl-dev
  poppler-utils xvfb openbox fonts-dejavu-core
  python3 python3-numpy clang libclang-rt-dev r-base-core)
# Nothing to do when every package is installed already: the package lists
# are then not fetched again.
missing=0
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing=1
    break
  fi
done
if [ "$missing" = 0 ]; then exit 0; fi
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
