#!/usr/bin/env bash
# Draws the program's icon with the program itself: the rosette example at 256 x 256 pixels,
# as SVG (data/linux/icon.svg) and PNG (data/linux/icon-256.png).
#   bash scripts/make_icon.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bin/curvana}
"$program" --render examples/rosette.PAR --output data/linux/icon.svg --size 256x256
"$program" --render examples/rosette.PAR --output data/linux/icon-256.png --size 256x256
