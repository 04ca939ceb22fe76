#!/usr/bin/env bash
# A user steps a number with the U key and sees the preview and the drawn figure change; then
# switches to sliders, drags the Amplitude X slider and sees them change again.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

start_x
start_wm
start_app "$1"

read -r dx dy dw dh < <(window_geometry "$DRAWING")
read -r px py _ _ < <(window_geometry "$PARAMS")
drawing_crop="${dw}x${dh}+${dx}+${dy}"
# The preview area: between the quadrant boxes, left of the progress line.
preview_crop="100x85+$(( px + 16 ))+$(( py + 466 ))"

type_field 1020 360 1   # Amplitude X
type_field 1020 720 2   # Frequency X
key Return
sleep 1.5
screenshot "$E2E_TMP/two.png"
[ -n "$(colour_box "$E2E_TMP/two.png" "#FFFF00" "$preview_crop")" ] || fail "no preview"

# U in Frequency X: 2 becomes 3.
xdotool mousemove --window "$PARAMS" $(( 1020 / 15 + 10 )) $(( 720 / 15 + 9 )) click 1
xdotool key U
sleep 0.5
screenshot "$E2E_TMP/three_preview.png"
changed=$(pixel_difference "$E2E_TMP/two.png" "$E2E_TMP/three_preview.png" "$preview_crop")
[ "$changed" -gt 50 ] || fail "U changed only $changed pixels of the preview"
key Return
sleep 1.5
screenshot "$E2E_TMP/three.png"
changed=$(pixel_difference "$E2E_TMP/two.png" "$E2E_TMP/three.png" "$drawing_crop")
[ "$changed" -gt 500 ] || fail "the figure drawn after U differs in only $changed pixels"
echo "U stepped the frequency: preview and figure changed ($changed pixels)"

# d twice in Frequency X: back to 2.8, a figure unlike both.
xdotool key d d
key Return
sleep 1.5
screenshot "$E2E_TMP/two_eight.png"
changed=$(pixel_difference "$E2E_TMP/three.png" "$E2E_TMP/two_eight.png" "$drawing_crop")
[ "$changed" -gt 500 ] || fail "the figure drawn after d d differs in only $changed pixels"

# Sliders: the box at the top of the option column.
xdotool mousemove --window "$PARAMS" $(( 2820 / 15 + 6 )) $(( 60 / 15 + 6 )) click 1
sleep 0.5
screenshot "$E2E_TMP/sliders.png"
# Drag the Amplitude X slider's thumb (position 10 of 0..50) to the right.
thumb_x=$(( 1020 / 15 + 20 ))
thumb_y=$(( (360 + 60) / 15 + 8 ))
xdotool mousemove --window "$PARAMS" "$thumb_x" "$thumb_y" mousedown 1
for step in 2 4 6 8 10 12; do
    xdotool mousemove --window "$PARAMS" $(( thumb_x + step )) "$thumb_y"
    sleep 0.05
done
xdotool mouseup 1
sleep 0.5
screenshot "$E2E_TMP/dragged.png"
changed=$(pixel_difference "$E2E_TMP/sliders.png" "$E2E_TMP/dragged.png" "$preview_crop")
[ "$changed" -gt 50 ] || fail "dragging the slider changed only $changed pixels of the preview"
key Return
sleep 1.5
screenshot "$E2E_TMP/dragged_drawn.png"
changed=$(pixel_difference "$E2E_TMP/two_eight.png" "$E2E_TMP/dragged_drawn.png" "$drawing_crop")
[ "$changed" -gt 500 ] || fail "the figure drawn after the drag differs in only $changed pixels"
read -r bw _ _ _ < <(colour_box "$E2E_TMP/dragged_drawn.png" "#FFFF00" "$drawing_crop") ||
    fail "no figure after the drag"
read -r bw0 _ _ _ < <(colour_box "$E2E_TMP/two_eight.png" "#FFFF00" "$drawing_crop")
echo "the slider drag changed preview and figure (figure width $bw0 -> $bw pixels)"

# Back to the fields: the amplitude the slider wrote is there to read.
xdotool mousemove --window "$PARAMS" $(( 2820 / 15 + 6 )) $(( 60 / 15 + 6 )) click 1
sleep 0.5
screenshot "$E2E_TMP/fields.png"
kill -0 "$APP_PID" || fail "the program ended"
[ -n "${E2E_KEEP:-}" ] && cp "$E2E_TMP"/*.png "$E2E_KEEP"/
echo "1 passed, 0 failed"
