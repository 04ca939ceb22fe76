#!/usr/bin/env bash
# Takes the README's screenshot: starts Curvana under a private X server with openbox, so the
# windows have their title bars and frames as on a desktop, draws examples/whirl.PAR (colour
# effects in all three channels and a twisting effect) from the command line and photographs
# both windows into docs/screenshot.png.
#   bash scripts/screenshot.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bin/curvana}
figure=$PWD/examples/whirl.PAR
source tests/e2e/lib.sh

start_x
start_wm
start_app "$program" "$figure"
# The figure is drawn at start; wait until the drawing window's picture stops changing.
previous=""
for _ in $(seq 60); do
    sleep 1
    screenshot "$E2E_TMP/screen.png"
    current=$(md5sum <"$E2E_TMP/screen.png")
    [ "$current" = "$previous" ] && break
    previous=$current
done
# Move the pointer off the windows, so no tool tip or hovered button shows.
xdotool mousemove 1360 760
sleep 1
screenshot "$E2E_TMP/screen.png"
read -r dx dy dw dh < <(frame_geometry "$DRAWING")
read -r px py pw ph < <(frame_geometry "$PARAMS")
left=$(( dx < px ? dx : px ))
top=$(( dy < py ? dy : py ))
right=$(( dx + dw > px + pw ? dx + dw : px + pw ))
bottom=$(( dy + dh > py + ph ? dy + dh : py + ph ))
# The two framed windows on a grey desktop (the private X server's own background is black,
# which would look like a part of the drawing window).
convert -size "$(( right - left ))x$(( bottom - top ))" xc:'#5a5a5a' \
    \( "$E2E_TMP/screen.png" -crop "${dw}x${dh}+$dx+$dy" +repage \) \
    -geometry "+$(( dx - left ))+$(( dy - top ))" -composite \
    \( "$E2E_TMP/screen.png" -crop "${pw}x${ph}+$px+$py" +repage \) \
    -geometry "+$(( px - left ))+$(( py - top ))" -composite \
    docs/screenshot.png
echo "docs/screenshot.png"
