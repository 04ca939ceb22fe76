#!/usr/bin/env bash
# A user draws a figure, right-clicks the drawing window and double-clicks it: the "Twisting
# effect" dialog opens; choosing an effect and OK, then Draw, changes the figure. Shrinking the
# drawing window and enlarging it again keeps the whole picture.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

# A screenshot in the test's folder, also copied to $E2E_KEEP when that is set.
shot() {
    screenshot "$E2E_TMP/$1"
    if [ -n "${E2E_KEEP:-}" ]; then cp "$E2E_TMP/$1" "$E2E_KEEP/"; fi
}

start_x
start_wm
start_app "$1"

type_field 1020 360 1   # Amplitude X
type_field 1020 720 2   # Frequency X
key Return
sleep 1.5
read -r dx dy dw dh < <(window_geometry "$DRAWING")
shot plain.png

# Right click, then a right double-click, left of the figure's middle.
xdotool mousemove --window "$DRAWING" $(( dw / 3 )) $(( dh / 2 )) click 3
sleep 0.3
xdotool click --repeat 2 --delay 60 3
for _ in $(seq 30); do
    DIALOG=$(xdotool search --onlyvisible --name '^Twisting effect$' 2>/dev/null | head -n 1) || true
    [ -n "$DIALOG" ] && break
    sleep 0.2
done
[ -n "$DIALOG" ] || fail "no twisting dialog"
xdotool windowactivate --sync "$DIALOG" 2>/dev/null || true
sleep 0.5
# Effect 4 from the list (the list has the focus), then OK (Enter).
xdotool key Down Down Down Down
sleep 0.5
shot dialog.png
xdotool key Return
sleep 0.5
if xdotool search --onlyvisible --name '^Twisting effect$' >/dev/null 2>&1; then
    fail "the dialog stays open after OK"
fi
# Draw: Enter in the Amplitude X field.
xdotool mousemove --window "$PARAMS" $(( 1020 / 15 + 10 )) $(( 360 / 15 + 9 )) click 1
sleep 0.3
key Return
sleep 1.5
shot twisted.png
region="${dw}x${dh}+${dx}+${dy}"
changed=$(pixel_difference "$E2E_TMP/plain.png" "$E2E_TMP/twisted.png" "$region")
[ "$changed" -gt 500 ] || fail "the twisting effect changed only $changed pixels"
echo "twisting effect changes the figure ($changed pixels)"

# Shrink the drawing window and enlarge it again.
xdotool windowsize "$DRAWING" $(( dw / 3 )) $(( dh / 3 ))
sleep 0.7
shot small.png
xdotool windowsize "$DRAWING" "$dw" "$dh"
sleep 0.7
read -r dx2 dy2 dw2 dh2 < <(window_geometry "$DRAWING")
[ "$dw2" -eq "$dw" ] && [ "$dh2" -eq "$dh" ] || fail "window is ${dw2}x${dh2}, wanted ${dw}x${dh}"
shot restored.png
# The same picture at the window's (possibly moved) place.
convert "$E2E_TMP/twisted.png" -crop "$region" +repage "$E2E_TMP/before.png"
convert "$E2E_TMP/restored.png" -crop "${dw}x${dh}+${dx2}+${dy2}" +repage "$E2E_TMP/after.png"
lost=$(pixel_difference "$E2E_TMP/before.png" "$E2E_TMP/after.png" "${dw}x${dh}+0+0")
[ "$lost" -eq 0 ] || fail "$lost pixels of the picture changed after shrinking and enlarging"
echo "shrinking and enlarging keeps the picture"
kill -0 "$APP_PID" || fail "the program ended"
echo "2 passed, 0 failed"
