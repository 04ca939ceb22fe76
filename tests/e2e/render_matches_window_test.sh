#!/usr/bin/env bash
# The program started with an example figure draws it in its window, and the render mode's
# picture of the same file at the window's size is the same picture, pixel for pixel.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"
example="$(cd "$(dirname "$0")/../../examples" && pwd)/clover.PAR"

start_x
start_app "$1" "$example"
sleep 2
read -r dx dy dw dh < <(window_geometry "$DRAWING")
screenshot "$E2E_TMP/screen.png"
convert "$E2E_TMP/screen.png" -crop "${dw}x${dh}+${dx}+${dy}" +repage "$E2E_TMP/window.png"
drawn=$(convert "$E2E_TMP/window.png" -fill white +opaque black -fill black -opaque black \
    -negate -format '%[fx:int((1-mean)*w*h)]' info:)
[ "$drawn" -gt 1000 ] || fail "the example was not drawn ($drawn pixels)"
echo "the example is drawn in the window ($drawn pixels)"

"$1" --render "$example" --output "$E2E_TMP/render.png" --size "${dw}x${dh}" ||
    fail "the render mode failed"
diff=$(pixel_difference "$E2E_TMP/window.png" "$E2E_TMP/render.png" "${dw}x${dh}+0+0")
[ "$diff" -eq 0 ] || fail "the render differs from the window in $diff pixels"
echo "the render mode draws the same picture"
echo "2 passed, 0 failed"
