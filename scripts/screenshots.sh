#!/usr/bin/env bash
# Makes the pictures of the README (docs/screenshots/*.png) from the real
# program, offscreen, so they can be made again when the windows change:
#   bash scripts/screenshots.sh [BUILD_DIR]
# BUILD_DIR defaults to build/; vorqel-drive must have been built there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
out="$root/docs/screenshots"
drive="$build/vorqel-drive"
[ -x "$drive" ] || { echo "build vorqel-drive first: $drive is missing" >&2; exit 1; }
mkdir -p "$out"
script="$(mktemp)"
trap 'rm -f "$script"' EXIT
cat >"$script" <<DRIVE
snapshot ZlstartF $out/splash.png
menu frmMain mnuFileDemoXYRegSingle
snapshot frmMain $out/main-window.png 1280 800
menu frmMain mnuStatOLR
snapshot ZelmarF1so $out/ols-options.png
set ZelmarF1so CheckResiduals 1
click ZelmarF1so Command1
snapshot ZelmarF1s $out/ols-results.png 1280 800
snapshot frmXY1s $out/ols-xy-plot.png
snapshot frmRes1s $out/ols-residual-plot.png
menu frmMain mnuStatWLR
snapshot ZelmarF2so $out/wls-options.png
click ZelmarF2so Command1
snapshot ZelmarF2s $out/wls-results.png 1280 800
snapshot frmXY1s $out/wls-xy-plot.png
menu frmMain mnuHelpContents
snapshot HelpViewer $out/help.png 900 650
DRIVE
QT_QPA_PLATFORM=offscreen "$drive" "$script" >/dev/null
ls "$out"
