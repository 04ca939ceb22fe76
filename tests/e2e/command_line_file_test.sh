#!/usr/bin/env bash
# The program started with a parameter file whose path holds a blank draws its green figure at
# once; started with a file that does not exist, it says so and stays usable.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

start_x
mkdir -p "$E2E_TMP/my figs"
par="$E2E_TMP/my figs/green.par"
# Amplitudes and frequencies 1, pen size 1, step 100, once, Copy Pen, Dot, and three
# self-coloured channels: red 0, green 255, blue 0.
{
    printf '1\r\n1\r\n1\r\n1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n 0\r\n 0\r\n'
    printf '\r\n\r\n\r\n\r\n1\r\n100\r\n1\r\n\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n'
    for v in 0 255 0; do printf '%s\r\n%s\r\n0\r\n0\r\n0\r\n' "$v" "$v"; done
} >"$par"

start_app "$1" "$par"
sleep 1.5
read -r dx dy dw dh < <(window_geometry "$DRAWING")
screenshot "$E2E_TMP/figure.png"
green=$(convert "$E2E_TMP/figure.png" -crop "${dw}x${dh}+${dx}+${dy}" +repage -fill black +opaque "#00FF00" \
    -fill white -opaque "#00FF00" -format '%[fx:int(mean*w*h)]' info:)
[ "$green" -gt 500 ] || fail "only $green green pixels: the file was not drawn"
echo "the file named on the command line was drawn ($green green pixels)"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

start_app "$1" "$E2E_TMP/my figs/missing.par"
xdotool search --sync --onlyvisible --name '^Curvana$' >/dev/null || fail "no message"
xdotool key Return
sleep 0.5
kill -0 "$APP_PID" || fail "the program ended"
[ "$(xdotool search --onlyvisible --name '^Parameters$' | wc -l)" -ge 1 ] || fail "no parameter window"
echo "a missing file is reported and the windows stay"
echo "2 passed, 0 failed"
