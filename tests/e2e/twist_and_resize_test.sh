#!/usr/bin/env bash
# A user draws a figure, right-clicks the drawing window and double-clicks it: the "Twisting
# effect" dialog opens; choosing an effect and OK, then Draw, changes the figure. Shrinking the
# drawing window and enlarging it again keeps the whole picture.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

start_x
start_wm
start_app "$1"

type_field 1020 360 1   # Amplitude X
type_field 1020 720 2   # Frequency X
key Return
sleep 1.5
read -r dx dy dw dh < <(window_geometry "$DRAWING")
screenshot "$E2E_TMP/plain.png"

# Right click, then a right double-click, left of the figure's middle.
xdotool mousemove --window "$DRAWING" $(( dw / 3 )) $(( dh / 2 )) click 3
sleep 0.3
xdotool click --repeat 2 --delay 60 3
DIALOG=$(xdotool search --sync --limit 1 --name '^Twisting effect$') || fail "no twisting dialog"
sleep 0.5
screenshot "$E2E_TMP/dialog.png"
# Effect 4 from the list (the list has the focus), then OK (Enter).
xdotool key --window "$DIALOG" Down Down Down Down
sleep 0.3
xdotool key --window "$DIALOG" Return
sleep 0.5
if xdotool search --onlyvisible --name '^Twisting effect$' >/dev/null 2>&1; then
    fail "the dialog stays open after OK"
fi
key Return
sleep 1.5
screenshot "$E2E_TMP/twisted.png"
region="${dw}x${dh}+${dx}+${dy}"
changed=$(pixel_difference "$E2E_TMP/plain.png" "$E2E_TMP/twisted.png" "$region")
[ "$changed" -gt 500 ] || fail "the twisting effect changed only $changed pixels"
echo "twisting effect changes the figure ($changed pixels)"

# Shrink the drawing window and enlarge it again.
xdotool windowsize "$DRAWING" $(( dw / 3 )) $(( dh / 3 ))
sleep 0.7
screenshot "$E2E_TMP/small.png"
xdotool windowsize "$DRAWING" "$dw" "$dh"
sleep 0.7
read -r dx2 dy2 dw2 dh2 < <(window_geometry "$DRAWING")
[ "$dw2" -eq "$dw" ] && [ "$dh2" -eq "$dh" ] || fail "window is ${dw2}x${dh2}, wanted ${dw}x${dh}"
screenshot "$E2E_TMP/restored.png"
# The same picture at the window's (possibly moved) place.
convert "$E2E_TMP/twisted.png" -crop "$region" +repage "$E2E_TMP/before.png"
convert "$E2E_TMP/restored.png" -crop "${dw}x${dh}+${dx2}+${dy2}" +repage "$E2E_TMP/after.png"
lost=$(pixel_difference "$E2E_TMP/before.png" "$E2E_TMP/after.png" "${dw}x${dh}+0+0")
[ "$lost" -eq 0 ] || fail "$lost pixels of the picture changed after shrinking and enlarging"
echo "shrinking and enlarging keeps the picture"
kill -0 "$APP_PID" || fail "the program ended"
if [ -n "${E2E_KEEP:-}" ]; then cp "$E2E_TMP"/*.png "$E2E_KEEP"/; fi
echo "2 passed, 0 failed"
