#!/usr/bin/env bash
# A user works the Colors dialog on a 1600 x 1200 screen:
# - Ctrl+clicks on its labels, a slider's value and a frame keep the sample on (only a press on
#   the dialog itself, where the sample is, switches it off); the sample and the value beside
#   a slider follow the slider, and once the sample is off only the value does;
# - Space stores a slider's value as its series end value, and the mark on its track moves to
#   that value;
# - dx 0.5 and dy 0 (steps below 1: the screen height in twips / 768, 23.4375 here) and Width
#   -32768 at OK, then opening the dialog again: the fields show these texts whole.
# Alt clicks are not tried: the window manager takes them. With E2E_KEEP set to a folder, the
# screenshots are kept there.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

shot() {
    screenshot "$E2E_TMP/$1"
    if [ -n "${E2E_KEEP:-}" ]; then cp "$E2E_TMP/$1" "$E2E_KEEP/"; fi
}
open_colours() {
    # "&Color" at 2820, 4500 twips of the parameter window.
    xdotool mousemove --window "$PARAMS" $(( 2820 / 15 + 20 )) $(( 4500 / 15 + 10 )) click 1
    COLORS=$(xdotool search --sync --onlyvisible --name '^Colors$' | head -n 1)
    sleep 0.8
    read -r cx cy _ _ < <(window_geometry "$COLORS")
}
# A pixel of the dialog, and a crop WxH+X+Y of it on the screen.
at() { xdotool mousemove --window "$COLORS" "$1" "$2"; }
crop() { echo "$3x$4+$(( cx + $1 ))+$(( cy + $2 ))"; }
ctrl_click() {
    at "$1" "$2"
    xdotool keydown ctrl click "${3:-1}" keyup ctrl
    sleep 0.2
}
changed() { pixel_difference "$E2E_TMP/$1" "$E2E_TMP/$2" "$3"; }
# The box "W H X Y" of the dark (text) pixels inside a crop, X and Y from the crop's corner.
text_box() {
    convert "$1" -crop "$2" +repage -colorspace gray -threshold 50% -negate -format '%@' info: |
        awk -F'[x+]' '$1 > 0 {print $1, $2, $3, $4}'
}

export E2E_SCREEN=1600x1200x24
start_x
start_wm
start_app "$1"
open_colours

# Dialog pixels (twips / 15): the red frame at 4, 4 holds Minimum's label at 12..74, its slider
# at 77..171 and its value at 173..197, rows 24 pixels apart from y 23; the green frame at 212.
sample=$(crop 216 163 128 128)
red_value=$(crop 173 24 24 19)

# Red Minimum to 255 from the keyboard (a click on its track gives it the focus).
at 124 32
xdotool click 1 key End
sleep 0.5
shot at255.png
for label in "35 33" "185 33" "18 311" "119 311" "228 311" "8 120"; do   # the last: the frame
    ctrl_click $label
    ctrl_click $label 3
done
at 18 311
xdotool keydown ctrl click --repeat 2 --delay 80 1 keyup ctrl
xdotool key Home
sleep 0.5
shot at0.png
n=$(changed at255.png at0.png "$sample")
[ "$n" -gt 1000 ] || fail "after Ctrl+clicks on labels the sample changed in only $n pixels"
[ "$(changed at255.png at0.png "$red_value")" -gt 5 ] || fail "the value beside the slider stays"
echo "Ctrl+clicks on labels and the frame keep the sample on ($n pixels changed)"

ctrl_click 280 227    # on the sample: switches it off
xdotool key End
sleep 0.5
shot off.png
n=$(changed at0.png off.png "$sample")
[ "$n" -eq 0 ] || fail "the sample changed in $n pixels after Ctrl+click on it"
[ "$(changed at0.png off.png "$red_value")" -gt 5 ] || fail "the value beside the slider stays"
echo "Ctrl+click on the sample switches it off; the slider's value still follows"

# Space on Green Minimum (at 285..379, 23..42): the end mark follows.
green=$(crop 285 23 94 19)
at 332 32
xdotool click 1 key End space
sleep 0.5
shot end255.png
read -r _ _ right _ < <(colour_box "$E2E_TMP/end255.png" "#C00000" "$green") || fail "no end mark"
xdotool key Home space
sleep 0.5
shot end0.png
read -r _ _ left _ < <(colour_box "$E2E_TMP/end0.png" "#C00000" "$green") || fail "no end mark"
[ "$left" -lt $(( right - 30 )) ] || fail "the end mark stands at $left after Space at 0, $right at 255"
echo "Space moves the end mark from $right to $left"

# The steps: dx, dy and Width typed, OK, and the dialog opened again.
for field in "64 311 0.5" "165 311 0" "275 311 -32768"; do
    read -r x y text <<<"$field"
    at "$x" "$y"
    xdotool click 1 key ctrl+a
    xdotool type --delay 20 -- "$text"
done
xdotool key Return
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Colors$' 2>/dev/null)" ] || fail "OK left the dialog open"
open_colours
shot reopened.png
# Inside each field's frame (2 pixels): the text starts at its left and ends well before its
# right edge, where a text too long for the field would end, cut at its start.
for field in "28 73 dx" "129 73 dy" "249 52 Width"; do
    read -r left width name <<<"$field"
    inner=$(( width - 4 ))
    read -r w _ x _ < <(text_box "$E2E_TMP/reopened.png" "$(crop $(( left + 2 )) 303 "$inner" 16)") ||
        fail "$name shows no text"
    [ "$x" -le 5 ] && [ $(( x + w )) -le $(( inner - 6 )) ] ||
        fail "$name shows a cut text: pixels $x to $(( x + w )) of $inner"
    echo "$name shows its text whole: pixels $x to $(( x + w )) of $inner"
done
kill -0 "$APP_PID" || fail "the program ended"
echo "4 passed, 0 failed"
