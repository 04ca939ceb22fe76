#!/usr/bin/env bash
# A user draws two figures, one over the other, and presses Ctrl+Z in the drawing window: the
# window shows the first figure only, pixel for pixel as it showed it before the second was
# drawn. Ctrl+Y brings the second back. H opens the "History" window, which lists the steps.
# With E2E_KEEP set to a path prefix, the screenshots are kept there.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

keep() { if [ -n "${E2E_KEEP:-}" ]; then cp "$E2E_TMP/$1" "$E2E_KEEP-$1"; fi; }
passed=0

start_x
start_wm
start_app "$1"

# Auto Clean off (the shipped definitions file turns it on), so the figures build up.
xdotool mousemove --window "$PARAMS" $(( 2820 / 15 + 10 )) $(( 6600 / 15 + 9 )) click 1
type_field 1020 360 1   # Amplitude X
type_field 1020 720 3   # Frequency X
key Return
sleep 2
read -r dx dy dw dh < <(window_geometry "$DRAWING")
area="${dw}x${dh}+${dx}+${dy}"
# The pointer away from both windows, where no hint can show over the drawing.
xdotool mousemove 1360 760
sleep 0.3
screenshot "$E2E_TMP/first.png"; keep first.png
type_field 1020 360 0.6  # Amplitude X
type_field 1020 720 7    # Frequency X
key Return
sleep 2
xdotool mousemove 1360 760
sleep 0.3
screenshot "$E2E_TMP/second.png"; keep second.png
drawn=$(pixel_difference "$E2E_TMP/first.png" "$E2E_TMP/second.png" "$area")
[ "$drawn" -gt 500 ] || fail "the second figure changed only $drawn pixels"

# Ctrl+Z with the drawing window active.
xdotool windowactivate --sync "$DRAWING" 2>/dev/null || xdotool windowfocus --sync "$DRAWING"
sleep 0.3
xdotool key ctrl+z
sleep 0.7
screenshot "$E2E_TMP/back.png"; keep back.png
left=$(pixel_difference "$E2E_TMP/first.png" "$E2E_TMP/back.png" "$area")
[ "$left" -eq 0 ] || fail "after Ctrl+Z the drawing window differs in $left pixels from the first figure"
echo "Ctrl+Z in the drawing window shows the first figure only"
passed=$(( passed + 1 ))

xdotool key ctrl+y
sleep 0.7
screenshot "$E2E_TMP/forward.png"; keep forward.png
left=$(pixel_difference "$E2E_TMP/second.png" "$E2E_TMP/forward.png" "$area")
[ "$left" -eq 0 ] || fail "after Ctrl+Y the drawing window differs in $left pixels from both figures"
echo "Ctrl+Y brings the second figure back"
passed=$(( passed + 1 ))

xdotool key h
HISTORY=""
for _ in $(seq 30); do
    HISTORY=$(xdotool search --onlyvisible --name '^History$' 2>/dev/null | head -n 1) || true
    [ -n "$HISTORY" ] && break
    sleep 0.2
done
[ -n "$HISTORY" ] || fail "the H key opened no History window"
sleep 0.5
screenshot "$E2E_TMP/history.png"; keep history.png
echo "the H key opens the History window"
passed=$(( passed + 1 ))

kill -0 "$APP_PID" || fail "the program ended"
echo "$passed passed, 0 failed"
