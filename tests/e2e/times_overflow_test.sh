#!/usr/bin/env bash
# Times so large that the drawing's counter would leave its range: pressing Draw shows the
# overflow message and draws nothing; a smaller Times draws the figure.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"
keep() { if [ -n "${E2E_KEEP:-}" ]; then cp "$E2E_TMP/$1" "$E2E_KEEP/times_overflow_$1"; fi; }
# The yellow pixels of the drawing window in the screenshot $1, the parameter window (which
# may overlap it, and shows the preview) blacked out.
count_yellow() {
    convert "$1" -fill black -draw "rectangle $px,$py $(( px + pw )),$(( py + ph ))" \
        -crop "${dw}x${dh}+${dx}+${dy}" +repage -fill black +opaque "#FFFF00" \
        -fill white -opaque "#FFFF00" -format '%[fx:int(mean*w*h)]' info:
}

start_x
start_wm
start_app "$1"
read -r dx dy dw dh < <(window_geometry "$DRAWING")
read -r px py pw ph < <(window_geometry "$PARAMS")

type_field 1020 360 1     # Amplitude X
type_field 1020 720 2     # Frequency X
type_field 1020 6660 1000 # Step size
type_field 2220 6660 342  # Times
key Return
shown=""
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Curvana$' >/dev/null 2>&1 && shown=1 && break
    sleep 0.2
done
[ -n "$shown" ] || fail "no message"
sleep 0.5
screenshot "$E2E_TMP/message.png"
keep message.png
xdotool key Return
sleep 0.5
screenshot "$E2E_TMP/after.png"
[ "$(count_yellow "$E2E_TMP/after.png")" -eq 0 ] || fail "something was drawn"
kill -0 "$APP_PID" || fail "the program ended"
echo "Times 342 shows a message and draws nothing"

type_field 2220 6660 341
key Return
sleep 2
if xdotool search --onlyvisible --name '^Curvana$' >/dev/null 2>&1; then
    fail "Times 341 shows a message"
fi
screenshot "$E2E_TMP/drawn.png"
keep drawn.png
yellow=$(count_yellow "$E2E_TMP/drawn.png")
[ "$yellow" -gt 500 ] || fail "Times 341 drew only $yellow yellow pixels"
echo "Times 341 draws the figure ($yellow yellow pixels)"
echo "2 passed, 0 failed"
