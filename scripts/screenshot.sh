#!/usr/bin/env bash
# Writes a screenshot of level 1 in play, the one the README shows: a fresh
# game walked by an input script to the first tree, chopping it, with the HUD.
#   scripts/screenshot.sh                 docs/images/level1.png
#   scripts/screenshot.sh FILE [FRAME]    another file, or another frame of the same walk
# It builds what is missing (as ./play does), then runs the windowed game under
# Xvfb at 540 x 960 on a new, empty data folder. A screenshot's frames run on
# the game's fixed clock, so the same frame shows the same moment on every run.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

output="${1:-$TS_ROOT/docs/images/level1.png}"
frame="${2:-230}"
walk="$TS_ROOT/scripts/screenshot-level1.txt"

ts_install_packages
ts_build "$TS_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$(dirname "$output")"
xvfb-run --auto-servernum --server-args="-screen 0 1024x1024x24" \
  "$TS_ROOT/build/bin/timberstone" --size 540x960 --data-dir "$data" \
  --input "$walk" --frames "$frame" --screenshot "$output" >/dev/null
echo "Wrote $output (frame $frame)"
