#!/usr/bin/env bash
# A figure moved by Offset fields lands in the same place in the window, under a window manager
# that adds title bars, as in the render mode's picture of the same file.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"
example="$(cd "$(dirname "$0")/../../examples" && pwd)/clover.PAR"
figure="$E2E_TMP/offset.PAR"
# Lines 17 and 18 of a parameter file are Offset X and Offset Y.
awk 'NR == 17 {printf "0.4\r\n"; next} NR == 18 {printf "-0.3\r\n"; next} {print}' \
    "$example" >"$figure"

start_x
start_wm
start_app "$1" "$figure"
sleep 2
[ "$(title_height "$PARAMS")" -gt 0 ] || fail "the window manager drew no title bar"
read -r dx dy dw dh < <(window_geometry "$DRAWING")
read -r _ _ ow oh < <(frame_geometry "$DRAWING")
screenshot "$E2E_TMP/screen.png"
convert "$E2E_TMP/screen.png" -crop "${dw}x${dh}+${dx}+${dy}" +repage "$E2E_TMP/window.png"
drawn=$(convert "$E2E_TMP/window.png" -fill white +opaque black -fill black -opaque black \
    -negate -format '%[fx:int((1-mean)*w*h)]' info:)
[ "$drawn" -gt 1000 ] || fail "the figure was not drawn ($drawn pixels)"
echo "the figure is drawn in the window ($drawn pixels)"

# The window scales figures by its outer size; the render's window has no frame, so it is given
# the outer size, and its upper left part is what the window's inside shows.
"$1" --render "$figure" --output "$E2E_TMP/render.png" --size "${ow}x${oh}" ||
    fail "the render mode failed"
diff=$(pixel_difference "$E2E_TMP/window.png" "$E2E_TMP/render.png" "${dw}x${dh}+0+0")
[ "$diff" -eq 0 ] || fail "the render differs from the window in $diff pixels"
echo "the render mode draws the same picture"
echo "2 passed, 0 failed"
