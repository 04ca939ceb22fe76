#!/usr/bin/env bash
# Under a window manager both windows open whole on the screen, side by side, with their title
# bars reachable; the Parameters window stays above the drawing window when that is clicked.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

start_x
start_wm
start_app "$1"
sleep 1

read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]}')
for window in "$DRAWING" "$PARAMS"; do
    read -r x y w h < <(frame_geometry "$window")
    name=$(xdotool getwindowname "$window")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $(( x + w )) -le "$screen_w" ] &&
        [ $(( y + h )) -le "$screen_h" ] ||
        fail "\"$name\" is not whole on the ${screen_w}x$screen_h screen: ${w}x$h at $x,$y"
    [ "$(title_height "$window")" -gt 0 ] || fail "\"$name\" has no title bar"
done
echo "both windows are whole on the screen with their title bars"

read -r dx dy dw dh < <(frame_geometry "$DRAWING")
read -r px py pw ph < <(frame_geometry "$PARAMS")
[ "$px" -eq $(( dx + dw )) ] || fail "Parameters at x=$px, not beside the drawing window ending at $(( dx + dw ))"
[ "$py" -eq "$dy" ] || fail "Parameters top $py differs from the drawing window's top $dy"
echo "the Parameters window sits to the right of the drawing window"

# Stacking order, lowest first: the Parameters window must come after the drawing window.
above() {
    local id n=0 d=0 p=0
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ','); do
        n=$(( n + 1 ))
        [ $(( id )) -eq "$DRAWING" ] && d=$n
        [ $(( id )) -eq "$PARAMS" ] && p=$n
    done
    [ "$d" -gt 0 ] && [ "$p" -gt "$d" ]
}
# A click on the drawing window's title bar raises it, as a user brings it to the front.
xdotool mousemove $(( dx + dw / 2 )) $(( dy + $(title_height "$DRAWING") / 2 )) click 1
sleep 0.5
above || fail "the drawing window came above the Parameters window"
xdotool mousemove $(( dx + dw / 2 )) $(( dy + dh / 2 )) mousedown 1 sleep 0.1 mouseup 1
sleep 0.5
above || fail "a click into the drawing window brought it above the Parameters window"
echo "the Parameters window stays above the drawing window"
screenshot "$E2E_TMP/screen.png"
[ -z "${E2E_KEEP:-}" ] || cp "$E2E_TMP/screen.png" "$E2E_KEEP"
kill -0 "$APP_PID" || fail "the program ended"
echo "3 passed, 0 failed"
