#!/usr/bin/env bash
# Draws the program's icon with the program itself: data/linux/icon.PAR (the rosette example
# with a wide pen and fewer points) at 256 x 256 pixels, as SVG (data/linux/icon.svg) and PNG
# (data/linux/icon-256.png).
#   bash scripts/make_icon.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bin/curvana}
for picture in icon.svg icon-256.png; do
    "$program" --render data/linux/icon.PAR --output "data/linux/$picture" --size 256x256
done
