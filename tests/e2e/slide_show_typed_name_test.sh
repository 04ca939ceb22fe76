#!/usr/bin/env bash
# A user presses Load, types the name "roses+.par" of no existing file into the open dialog of
# a folder holding roses1.par (green), roses2.par (red) and tulip.par (blue), presses Enter and
# sees the slide show draw the two roses one after the other, and not the tulip.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

# A figure of amplitude 1 and frequency 2, pen size 1, step 100, once, Copy Pen, Dot, in one
# self-coloured colour: $1 red, $2 green, $3 blue.
write_figure() {
    {
        printf '1\r\n2\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n 0\r\n 0\r\n'
        printf '\r\n\r\n\r\n\r\n1\r\n100\r\n1\r\n\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n'
        for v in "$1" "$2" "$3"; do printf '%s\r\n%s\r\n0\r\n0\r\n0\r\n' "$v" "$v"; done
    } >"$4"
}
# The number of pixels of colour $2 in the drawing window of the screenshot $1, the parameter
# window (which may overlap it, and shows the preview) blacked out.
count_colour() {
    convert "$1" -fill black -draw "rectangle $px,$py $(( px + pw )),$(( py + ph ))" \
        -crop "${dw}x${dh}+${dx}+${dy}" +repage -fill black +opaque "$2" \
        -fill white -opaque "$2" -format '%[fx:int(mean*w*h)]' info:
}
keep() { if [ -n "${E2E_KEEP:-}" ]; then cp "$E2E_TMP/$1" "$E2E_KEEP/slide_show_$1"; fi; }

start_x
start_wm
# The shipped definitions with a pause of 3 s between the figures of a show.
E2E_DEFINITIONS="$E2E_TMP/vortadef.txt"
sed '38s/^[^'\'']*/3000 /' "$(dirname "$1")/vortadef.txt" >"$E2E_DEFINITIONS"
grep -q "^3000 ' delay" "$E2E_DEFINITIONS" || fail "no delay line in the definitions file"
mkdir -p "$E2E_TMP/app"
write_figure 0 255 0 "$E2E_TMP/app/roses1.par"
write_figure 255 0 0 "$E2E_TMP/app/roses2.par"
write_figure 0 0 255 "$E2E_TMP/app/tulip.par"

start_app "$1"
read -r dx dy dw dh < <(window_geometry "$DRAWING")
read -r px py pw ph < <(window_geometry "$PARAMS")

# Load, at left 2820, top 5820 twips of the parameter window.
xdotool mousemove --window "$PARAMS" $(( 2820 / 15 + 28 )) $(( 5820 / 15 + 10 )) click 1
dialog=$(xdotool search --sync --onlyvisible --name '^Load picture$' | head -n 1)
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 30 "roses+.par"
sleep 0.3
screenshot "$E2E_TMP/typed.png"
keep typed.png
xdotool key Return

# The first rose is drawn, then the show pauses for 3 s.
sleep 1.5
screenshot "$E2E_TMP/first.png"
keep first.png
if xdotool search --onlyvisible --name '^Load picture$' >/dev/null 2>&1; then
    fail "the dialog refused the typed name"
fi
green=$(count_colour "$E2E_TMP/first.png" "#00FF00")
red=$(count_colour "$E2E_TMP/first.png" "#FF0000")
[ "$green" -gt 500 ] || fail "the first rose was not drawn ($green green pixels)"
[ "$red" -eq 0 ] || fail "the second rose came too early ($red red pixels)"
echo "the first rose was drawn ($green green pixels)"

sleep 3
screenshot "$E2E_TMP/second.png"
keep second.png
green=$(count_colour "$E2E_TMP/second.png" "#00FF00")
red=$(count_colour "$E2E_TMP/second.png" "#FF0000")
blue=$(count_colour "$E2E_TMP/second.png" "#0000FF")
[ "$red" -gt 500 ] || fail "the second rose was not drawn ($red red pixels)"
[ "$green" -eq 0 ] || fail "the first rose was not cleaned away ($green green pixels)"
[ "$blue" -eq 0 ] || fail "the tulip, which does not match, was drawn"
echo "the second rose followed after the pause ($red red pixels)"

# The show has ended: no message, and the program goes on.
sleep 3
kill -0 "$APP_PID" || fail "the program ended"
if xdotool search --onlyvisible --name '^Curvana$' >/dev/null 2>&1; then
    fail "a message box is open"
fi
echo "2 passed, 0 failed"
