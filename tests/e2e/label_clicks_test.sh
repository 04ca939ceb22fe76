#!/usr/bin/env bash
# A user clicks the labels that react to a click, with every button: only a left click on the
# label (pressed and released there) clears the "Rotation:", "Spiral fixed:" and "Spiral move:"
# rows, switches persistent drawing at the marker between the column headings, and sets the
# Twisting effect dialog's centre to 0 at "X =". Right and middle clicks, and a left press
# released away from the label, change nothing.
# With E2E_KEEP set to a folder, the screenshots are kept there.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

shot() {
    screenshot "$E2E_TMP/$1"
    if [ -n "${E2E_KEEP:-}" ]; then cp "$E2E_TMP/$1" "$E2E_KEEP/"; fi
}
# Clicks at a pixel of a window: $1 window, $2 $3 the pixel, $4 the button.
click_at() { xdotool mousemove --window "$1" "$2" "$3" click "$4"; }
# Every click that is no click of the label at $2 $3 of window $1: right, middle, and a left
# press released 80 pixels to the right.
no_clicks() {
    click_at "$1" "$2" "$3" 3
    click_at "$1" "$2" "$3" 2
    xdotool mousemove --window "$1" "$2" "$3" mousedown 1
    xdotool mousemove --window "$1" $(( $2 + 80 )) "$3"
    sleep 0.1
    xdotool mouseup 1
    sleep 0.7
}
# The row label of a parameter row whose fields are at $1 twips from the top.
row_label_y() { echo $(( ($1 + 60) / 15 + 6 )); }
changed() { pixel_difference "$E2E_TMP/$1" "$E2E_TMP/$2" "$3"; }

start_x
start_wm
start_app "$1"
read -r px py _ _ < <(window_geometry "$PARAMS")
preview="100x85+$(( px + 16 ))+$(( py + 466 ))"
marker="21x13+$(( px + 2520 / 15 ))+$(( py + 60 / 15 ))"

type_field 1020 360 1    # Amplitude X
type_field 1020 720 2    # Frequency X
type_field 1920 360 1    # Amplitude Y
type_field 1920 720 3    # Frequency Y
sleep 1
shot plain.png
[ -n "$(colour_box "$E2E_TMP/plain.png" "#FFFF00" "$preview")" ] || fail "no preview"

# Each row: a value that changes the preview; no clicks keep it; a left click clears the row
# and the preview is the plain one again.
for row in "1800 0.1 Rotation" "3240 0.5 Spiral-fixed" "3600 0.5 Spiral-move"; do
    read -r top value name <<<"$row"
    type_field 1020 "$top" "$value"
    sleep 1
    shot "$name-set.png"
    [ "$(changed plain.png "$name-set.png" "$preview")" -gt 20 ] || fail "$name does not show"
    no_clicks "$PARAMS" 20 "$(row_label_y "$top")"
    shot "$name-kept.png"
    n=$(changed "$name-set.png" "$name-kept.png" "$preview")
    [ "$n" -eq 0 ] || fail "a right, middle or moved-away click on $name changed $n pixels"
    click_at "$PARAMS" 20 "$(row_label_y "$top")" 1
    sleep 0.7
    shot "$name-cleared.png"
    n=$(changed plain.png "$name-cleared.png" "$preview")
    [ "$n" -eq 0 ] || fail "a left click on $name left $n pixels of the preview changed"
    echo "$name: only the left click cleared the row"
done

# The marker between the column headings.
shot marker-before.png
no_clicks "$PARAMS" $(( 2520 / 15 + 10 )) $(( 60 / 15 + 6 ))
shot marker-kept.png
[ "$(changed marker-before.png marker-kept.png "$marker")" -eq 0 ] ||
    fail "a right, middle or moved-away click switched persistent drawing"
click_at "$PARAMS" $(( 2520 / 15 + 10 )) $(( 60 / 15 + 6 )) 1
sleep 0.7
shot marker-switched.png
[ "$(changed marker-before.png marker-switched.png "$marker")" -gt 5 ] ||
    fail "a left click did not switch persistent drawing"
echo "marker: only the left click switched persistent drawing"

# The Twisting effect dialog: a right click and a right double click in the drawing window.
read -r _ _ dw dh < <(window_geometry "$DRAWING")
click_at "$DRAWING" $(( dw / 3 )) $(( dh / 2 )) 3
sleep 0.3
xdotool click --repeat 2 --delay 60 3
DIALOG=""
for _ in $(seq 30); do
    DIALOG=$(xdotool search --onlyvisible --name '^Twisting effect$' 2>/dev/null | head -n 1) || true
    [ -n "$DIALOG" ] && break
    sleep 0.2
done
[ -n "$DIALOG" ] || fail "no twisting dialog"
sleep 0.5
read -r tx ty _ _ < <(window_geometry "$DIALOG")
centre="48x20+$(( tx + 30 ))+$(( ty + 33 ))"   # txtX
shot twist-open.png
no_clicks "$DIALOG" 16 43
shot twist-kept.png
[ "$(changed twist-open.png twist-kept.png "$centre")" -eq 0 ] ||
    fail "a right, middle or moved-away click on \"X =\" changed the centre"
click_at "$DIALOG" 16 43 1
sleep 0.5
shot twist-reset.png
[ "$(changed twist-open.png twist-reset.png "$centre")" -gt 5 ] ||
    fail "a left click on \"X =\" did not reset the centre"
echo "X =: only the left click reset the centre"
kill -0 "$APP_PID" || fail "the program ended"
echo "3 passed, 0 failed"
