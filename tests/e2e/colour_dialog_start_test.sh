#!/usr/bin/env bash
# Backgnd opens the colour dialog with the current background colour chosen: confirming it at
# once keeps that colour, which Clean then paints the drawing window in.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

# Lines 16 to 18 of the definitions file: the background colour, here #336699.
APP_DIR="$E2E_TMP/app"
mkdir -p "$APP_DIR"
awk 'NR == 16 {printf "51\r\n"; next} NR == 17 {printf "102\r\n"; next}
     NR == 18 {printf "153\r\n"; next} {print}' "$(dirname "$1")/vortadef.txt" >"$APP_DIR/vortadef.txt"

start_x
start_wm
start_app "$1"
xdotool mousemove --window "$PARAMS" $(( 2820 / 15 + 20 )) $(( 4080 / 15 + 10 )) click 1  # Backgnd
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Select background color$' |
    head -n 1) || fail "no colour dialog"
xdotool windowactivate --sync "$dialog" key Return
sleep 1
read -r dx dy dw dh < <(window_geometry "$DRAWING")
screenshot "$E2E_TMP/screen.png"
colour=$(convert "$E2E_TMP/screen.png" -crop "1x1+$(( dx + dw / 2 ))+$(( dy + dh / 2 ))" \
    -format '%[hex:p{0,0}]' info:)
[ "$colour" = "336699" ] || fail "the drawing window is #$colour after confirming the dialog"
echo "the dialog started from the background colour #336699"
echo "1 passed, 0 failed"
