#!/usr/bin/env bash
# On a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2, under a window manager) the drawing
# window draws at the screen's device pixels: the lines of a figure step by one device pixel
# instead of two-pixel stairs, and the window shows the render mode's picture at --scale 2.
# Save writes what the window shows at full resolution; Preserve and Undo bring it back; an
# older picture of window pixels loads enlarged to cover the window as it did.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"
# Presses a key combination in the parameter window, made the active window first.
press() {
    xdotool windowactivate --sync "$PARAMS" 2>/dev/null || true
    xdotool key "$1"
}
# Waits for the file dialog of the title $1 and types the name $2 into it.
type_file_name() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null ||
        fail "no dialog \"$1\""
    sleep 0.5
    xdotool type --delay 20 "$2"
    xdotool key Return
}
keep() { if [ -n "${E2E_KEEP:-}" ]; then cp "$E2E_TMP/$1" "$E2E_KEEP/high_density_$1"; fi; }

# A figure of amplitude 1 and frequency 2 drawn with white lines one pixel wide (pen style
# "Line") from one point to the next, 315 points at step 20000.
figure="$E2E_TMP/lines.PAR"
{
    printf '1\r\n2\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n 0\r\n 0\r\n'
    printf '\r\n\r\n\r\n\r\n1\r\n20000\r\n1\r\n\r\n\r\n\r\n\r\n\r\n0\r\n1\r\n'
    for _ in 1 2 3; do printf '255\r\n255\r\n0\r\n0\r\n0\r\n'; done
} >"$figure"

# 1366 x 768 logical pixels.
start_x 2732x1536
start_wm
export QT_SCALE_FACTOR=2
start_app "$1" "$figure"
sleep 3
read -r dx dy dw dh < <(window_geometry "$DRAWING")
screenshot "$E2E_TMP/screen.png"
convert "$E2E_TMP/screen.png" -crop "${dw}x${dh}+${dx}+${dy}" +repage "$E2E_TMP/window.png"
keep window.png
[ $(( dw % 2 )) -eq 0 ] && [ $(( dh % 2 )) -eq 0 ] || fail "an odd window size ${dw}x${dh}"
w=$(( dw / 2 ))
h=$(( dh / 2 ))

# Lit pixels, and 2 x 2 blocks (at even device pixels) with lit and unlit pixels: a figure
# drawn at window pixels and enlarged has none of those.
read -r lit mixed < <(convert "$E2E_TMP/window.png" -fill white +opaque black \
    -colorspace gray -depth 8 gray:- | python3 -c '
import sys
w, h = '"$dw"', '"$dh"'
p = sys.stdin.buffer.read()
lit = sum(1 for v in p if v)
mixed = 0
for y in range(0, h - 1, 2):
    for x in range(0, w - 1, 2):
        s = p[y * w + x] + p[y * w + x + 1] + p[(y + 1) * w + x] + p[(y + 1) * w + x + 1]
        mixed += 0 < s < 4 * 255
print(lit, mixed)')
[ "$lit" -gt 5000 ] || fail "the figure was not drawn ($lit pixels)"
[ "$mixed" -gt $(( lit / 20 )) ] ||
    fail "the figure is drawn in two-pixel steps ($mixed mixed blocks of $lit lit pixels)"
echo "the figure is drawn at device pixels ($lit lit pixels, $mixed blocks of 2 x 2 part lit)"

# The window's figure scales with its outer size, the frame's included: the render of that
# outer size at --scale 2 holds the window's picture at its upper left. Qt takes each side of
# the frame in logical pixels, halves rounded up.
read -r l r t b < <(xprop -id "$DRAWING" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')
ow=$(( w + (l + 1) / 2 + (r + 1) / 2 ))
oh=$(( h + (t + 1) / 2 + (b + 1) / 2 ))
"$1" --render "$figure" --output "$E2E_TMP/render.png" --size "${ow}x${oh}" --scale 2 \
    2>/dev/null || fail "the render mode failed"
diff=$(pixel_difference "$E2E_TMP/window.png" "$E2E_TMP/render.png" "${dw}x${dh}+0+0")
[ "$diff" -eq 0 ] || fail "the window differs from the render at --scale 2 in $diff pixels"
echo "the window shows the render at --scale 2, pixel for pixel"

# Save (Alt+S) as a bitmap: the picture as the screen shows it, device pixel for pixel.
save_as() {
    press alt+s
    type_file_name "Save picture" "$1"
    for _ in $(seq 50); do [ -s "$1" ] && break; sleep 0.1; done
    [ -s "$1" ] || fail "Save wrote no $1"
    sleep 0.5
}
save_as "$E2E_TMP/saved.bmp"
size=$(identify -format '%wx%h' "$E2E_TMP/saved.bmp")
[ "$size" = "${dw}x${dh}" ] || fail "Save wrote a picture of $size, the window shows ${dw}x${dh}"
diff=$(pixel_difference "$E2E_TMP/window.png" "$E2E_TMP/saved.bmp" "${dw}x${dh}+0+0")
[ "$diff" -eq 0 ] || fail "the saved picture differs from the screen in $diff pixels"
echo "Save writes the window's picture at full resolution ($size)"

# Preserve (Alt+V), then Load (Alt+L) a picture of window pixels, as the render mode and older
# versions write it: it covers the window as it did, each of its pixels 2 x 2 device pixels,
# on the background colour.
press alt+v
sleep 0.5
"$1" --render "$figure" --output "$E2E_TMP/old.bmp" --size "$(( w / 2 ))x$(( h / 2 ))" \
    2>/dev/null || fail "the render mode failed"
press alt+l
type_file_name "Load picture" "$E2E_TMP/old.bmp"
sleep 1.5
screenshot "$E2E_TMP/loaded.png"
keep loaded.png
convert "$E2E_TMP/old.bmp" -scale 200% -background black -extent "${dw}x${dh}" \
    "$E2E_TMP/old_enlarged.png"
convert "$E2E_TMP/loaded.png" -crop "${dw}x${dh}+${dx}+${dy}" +repage "$E2E_TMP/loaded_part.png"
diff=$(pixel_difference "$E2E_TMP/loaded_part.png" "$E2E_TMP/old_enlarged.png" "${dw}x${dh}+0+0")
[ "$diff" -eq 0 ] || fail "the older picture shows differently in $diff pixels"
echo "an older picture of window pixels loads enlarged to its place"

# Undo (Alt+U): the preserved picture as it was, device pixel for device pixel.
press alt+u
sleep 1
screenshot "$E2E_TMP/undone.png"
diff=$(pixel_difference "$E2E_TMP/undone.png" "$E2E_TMP/screen.png" "${dw}x${dh}+${dx}+${dy}")
[ "$diff" -eq 0 ] || fail "Undo shows a picture that differs in $diff pixels"
echo "Preserve and Undo bring the picture back as it was"
echo "5 passed, 0 failed"
