#!/usr/bin/env bash
# Takes the README's screenshot: starts Curvana under a private X server, types a figure into
# the parameter window, draws it and photographs both windows into docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bin/curvana}
source tests/e2e/lib.sh

start_x
start_app "$program"
type_field 1020 360 1.3    # Amplitude X
type_field 1020 720 6      # Frequency X
type_field 1020 3240 0.4   # Spiral fixed X
type_field 1020 6660 60    # Step size
key Return
sleep 4
read -r px py pw ph < <(window_geometry "$PARAMS")
screenshot "$E2E_TMP/screen.png"
convert "$E2E_TMP/screen.png" -crop "$(( px + pw ))x$(( py + ph > 614 ? py + ph : 614 ))+0+0" +repage \
    docs/screenshot.png
echo "docs/screenshot.png"
