#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Vorqel needs.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  qt6-base-dev qt6-svg-dev libqcustomplot-dev libqt6opengl6-dev libqt6svg6 \
  libgl-dev libxkbcommon-dev \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  libfreexl-dev libxlsxwriter-dev libzip-dev zlib1g-dev \
  poppler-utils xvfb fonts-dejavu-core \
  r-base-core >/dev/null
