#!/usr/bin/env bash
# A user draws the yellow start figure, opens Colors, picks "Color effect 55" for red (which
# with red minimum = maximum = 255 gives red 0), presses OK and draws again: the figure turns
# green. Then "Draw background" covers the drawing window with the same colour.
# With CURVANA_E2E_SHOTS set to a folder, the screenshots are kept there.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

start_x
start_wm
start_app "$1"
read -r dx dy dw dh < <(window_geometry "$DRAWING")
crop="${dw}x${dh}+${dx}+${dy}"
count_colour() {
    convert "$1" -crop "$crop" +repage -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:int(mean*w*h)]' info:
}
keep() { [ -n "${CURVANA_E2E_SHOTS:-}" ] && cp "$1" "$CURVANA_E2E_SHOTS/" || true; }

type_field 1020 360 1   # Amplitude X
type_field 1020 720 2   # Frequency X
key Return
sleep 1.5
screenshot "$E2E_TMP/yellow.png"
[ "$(count_colour "$E2E_TMP/yellow.png" "#FFFF00")" -gt 1000 ] || fail "no yellow figure"

# "&Color" at 2820, 4500 twips of the parameter window.
xdotool mousemove --window "$PARAMS" $(( 2820 / 15 + 20 )) $(( 4500 / 15 + 10 )) click 1
COLORS=$(xdotool search --sync --name '^Colors$' | head -n 1)
sleep 0.7
screenshot "$E2E_TMP/colors_dialog.png"
keep "$E2E_TMP/colors_dialog.png"
read -r cx cy cw ch < <(window_geometry "$COLORS")
[ "$cw" -eq 416 ] && [ "$ch" -eq 325 ] || fail "Colors is ${cw}x${ch}"

# The red effect list lies in the "Red" frame (60, 60) at 1095, 1005 twips of the frame.
xdotool mousemove --window "$COLORS" $(( (60 + 1095) / 15 + 30 )) $(( (60 + 1005) / 15 + 9 )) click 1
sleep 0.5
xdotool key --delay 15 --repeat 55 Down
xdotool key Return
sleep 0.5
screenshot "$E2E_TMP/effect55.png"
keep "$E2E_TMP/effect55.png"
# OK at 5280, 3660 twips.
xdotool mousemove --window "$COLORS" $(( 5280 / 15 + 30 )) $(( 3660 / 15 + 11 )) click 1
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Colors$' 2>/dev/null)" ] || fail "OK left the dialog open"

# Draw (1860, 7080 twips); Enter would press the focused Color button again.
xdotool mousemove --window "$PARAMS" $(( 1860 / 15 + 20 )) $(( 7080 / 15 + 10 )) click 1
sleep 1.5
screenshot "$E2E_TMP/green.png"
keep "$E2E_TMP/green.png"
yellow=$(count_colour "$E2E_TMP/green.png" "#FFFF00")
green=$(count_colour "$E2E_TMP/green.png" "#00FF00")
[ "$yellow" -eq 0 ] || fail "$yellow yellow pixels are left"
[ "$green" -gt 1000 ] || fail "only $green green pixels"
echo "the figure turned green: $green green pixels"

# Draw background: the whole drawing window becomes green.
xdotool mousemove --window "$PARAMS" $(( 2820 / 15 + 20 )) $(( 4500 / 15 + 10 )) click 1
COLORS=$(xdotool search --sync --onlyvisible --name '^Colors$' | head -n 1)
sleep 0.7
xdotool mousemove --window "$COLORS" $(( 4635 / 15 + 40 )) $(( 4500 / 15 + 11 )) click 1
sleep 2
screenshot "$E2E_TMP/background.png"
keep "$E2E_TMP/background.png"
# The drawing window below the Colors dialog is all green (5 pixels in from its edges, 10
# below the dialog's frame).
read -r cx cy cw ch < <(window_geometry "$COLORS")
rx=$(( dx + 5 ))
rw=$(( dw - 10 ))
ry=$(( cy + ch + 10 ))
rh=$(( (dy + dh > 768 ? 768 : dy + dh) - 5 - ry ))
crop="${rw}x${rh}+${rx}+${ry}"
covered=$(count_colour "$E2E_TMP/background.png" "#00FF00")
[ "$covered" -eq $(( rw * rh )) ] || fail "background covers $covered of $(( rw * rh )) pixels"
kill -0 "$APP_PID" || fail "the program ended"
echo "background painted: $covered pixels"
echo "1 passed, 0 failed"
