#!/usr/bin/env bash
# A user types Amplitude 1 and Frequency 2, presses Enter and sees the yellow figure where the
# figure's box says; then starts a long drawing and stops it with Escape.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

start_x
start_app "$1"

read -r dx dy dw dh < <(window_geometry "$DRAWING")

type_field 1020 360 1   # Amplitude X
type_field 1020 720 2   # Frequency X
key Return
sleep 1.5
screenshot "$E2E_TMP/figure.png"

# The figure x = cos t - cos 2t, y = sin t + sin 2t spans x -2..1.125 and y -1.76..1.76 curve
# units of a box 4 units wide starting 250 twips into the window, scale 3000/2 * W/6528.
read -r ex0 ex1 ey0 ey1 < <(awk -v w="$dw" -v h="$dh" 'BEGIN {
    sx = int(1500 * w * 15 / 6528 + 0.5); sy = int(1500 * h * 15 / 6528 + 0.5)
    printf "%d %d %d %d\n", (250 + sx * 0) / 15, (250 + sx * 3.125) / 15, (250 + sy * 0.2402) / 15, (250 + sy * 3.7598) / 15 }')
read -r bw bh bx by < <(colour_box "$E2E_TMP/figure.png" "#FFFF00" "${dw}x${dh}+${dx}+${dy}") ||
    fail "no yellow figure in the drawing window"
near() { [ $(( $1 - $2 )) -le 4 ] && [ $(( $2 - $1 )) -le 4 ]; }
near "$bx" "$ex0" || fail "figure starts at x=$bx, expected $ex0"
near $(( bx + bw - 1 )) "$ex1" || fail "figure ends at x=$(( bx + bw - 1 )), expected $ex1"
near "$by" "$ey0" || fail "figure starts at y=$by, expected $ey0"
near $(( by + bh - 1 )) "$ey1" || fail "figure ends at y=$(( by + bh - 1 )), expected $ey1"
yellow=$(convert "$E2E_TMP/figure.png" -crop "${dw}x${dh}+${dx}+${dy}" +repage -fill black +opaque "#FFFF00" \
    -fill white -opaque "#FFFF00" -format '%[fx:int(mean*w*h)]' info:)
[ "$yellow" -gt 1000 ] || fail "only $yellow yellow pixels"
echo "figure drawn: ${bw}x${bh} at $bx,$by ($yellow yellow pixels)"

# A long, shrinking drawing: twenty sweeps of step 1.
type_field 1020 3240 0.95  # Spiral fixed X
type_field 1020 6660 1     # Step size
type_field 2220 6660 20    # Times
key Return
sleep 1.5
screenshot "$E2E_TMP/a.png"
sleep 0.7
screenshot "$E2E_TMP/b.png"
[ "$(pixel_difference "$E2E_TMP/a.png" "$E2E_TMP/b.png" "${dw}x${dh}+${dx}+${dy}")" -gt 0 ] || fail "the long drawing does not progress"
key Escape
sleep 0.5
screenshot "$E2E_TMP/c.png"
sleep 1.5
screenshot "$E2E_TMP/d.png"
changed=$(pixel_difference "$E2E_TMP/c.png" "$E2E_TMP/d.png" "${dw}x${dh}+${dx}+${dy}")
[ "$changed" -eq 0 ] || fail "the drawing goes on after Escape ($changed pixels changed)"
kill -0 "$APP_PID" || fail "the program ended"
echo "long drawing stopped by Escape"
echo "1 passed, 0 failed"
