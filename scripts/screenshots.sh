#!/usr/bin/env bash
# Makes the pictures of the README and the user's guide
# (docs/screenshots/*.png) from the real program, offscreen, and of whole
# runs on a real X screen with a window manager, so they can be made again
# when the windows change:
#   bash scripts/screenshots.sh [BUILD_DIR]
# BUILD_DIR holds vorqel-drive; by default the folder scripts/test.sh built
# it in (build-test/), or build/ (scripts/build-folder.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/build-folder.sh"
build=$(build_folder vorqel-drive "${1:-}")
out="$root/docs/screenshots"
drive="$build/vorqel-drive"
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
# A desktop's screen, on which the plot windows have their designed size.
screen="$(mktemp --suffix=.json)"
trap 'rm -f "$script" "$screen"' EXIT
printf '{"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}\n' >"$screen"
QT_QPA_PLATFORM="offscreen:configfile=$screen" "$drive" "$script" >/dev/null

# The windows of a run as a user sees them: a real X screen (Xvfb) with a
# window manager (openbox), on a small 1024x768, a laptop's 1280x800 and a
# desktop's 1600x1000.
screen_run() { # NAME WIDTH HEIGHT COMMANDS...
  local name=$1 width=$2 height=$3
  shift 3
  printf '%s\n' "$@" "screenshot $out/$name-${width}x$height.png" >"$script"
  xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    QT_QPA_PLATFORM=xcb "$1" "$2" >/dev/null
    status=$?
    kill $wm
    exit $status' _ "$drive" "$script"
}
if command -v xvfb-run >/dev/null && command -v openbox >/dev/null; then
  for size in "1024 768" "1280 800" "1600 1000"; do
    # shellcheck disable=SC2086
    screen_run ols-run $size "menu frmMain mnuFileDemoXYRegSingle" "menu frmMain mnuStatOLR" \
      "click ZelmarF1so Command1"
    # shellcheck disable=SC2086
    screen_run one-sample-run $size "menu frmMain mnuFileDemoXYRegSingle" "menu frmMain mnuStatGeneral" \
      "click frmGenStatS Command1"
    # shellcheck disable=SC2086
    screen_run linearity-run $size "menu frmMain mnuFileDemoLinearity" "menu frmMain mnuStatMethod_0" \
      "click frmMethodEval Command6" "set frmMethLinearityOpt Text4 2" "set frmMethLinearityOpt Text2 5" \
      "set frmMethLinearityOpt Option1 1" "click frmMethLinearityOpt Command1"
  done
  # Polynomial linearity's wide grid leaves a small screen no room beside
  # its figures.
  screen_run linearity-poly-run 1024 768 "menu frmMain mnuFileDemoLinearity" "menu frmMain mnuStatMethod_0" \
    "click frmMethodEval Command6" "set frmMethLinearityOpt Text4 2" "set frmMethLinearityOpt Text2 5" \
    "set frmMethLinearityOpt Option3 1" "click frmMethLinearityOpt Command1"
else
  echo "xvfb-run or openbox missing: no pictures of runs on a real screen" >&2
fi
ls "$out"
