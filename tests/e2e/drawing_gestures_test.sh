#!/usr/bin/env bash
# A user draws a figure, chooses pen size 12 and Shift+clicks three places of the drawing
# window: each mark shows at once, with nothing else done that would repaint the window. The
# window manager (openbox) takes Alt+click; Shift+right click erases a mark instead. Resting
# the pointer shows the gestures. The T key over the drawing window opens the "Twisting effect"
# dialog.
# With CURVANA_E2E_SHOTS set to a folder, the screenshots are kept there.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

keep() { [ -n "${CURVANA_E2E_SHOTS:-}" ] && cp "$1" "$CURVANA_E2E_SHOTS/" || true; }
passed=0

start_x
start_wm
start_app "$1"

type_field 1020 360 1    # Amplitude X
type_field 1020 720 2    # Frequency X
key Return
sleep 1.5
type_field 1020 5040 12  # Pen size X (the pen style is Dot, the first of the list)
sleep 0.5
read -r dx dy dw dh < <(window_geometry "$DRAWING")
screenshot "$E2E_TMP/figure.png"
keep "$E2E_TMP/figure.png"

# Three places in the corners of the window, away from the figure.
places=("40 40" "$(( dw - 40 )) 40" "40 $(( dh - 40 ))")
# The crop of 16 x 16 screen pixels about a place of the drawing window.
around() { echo "16x16+$(( dx + $1 - 8 ))+$(( dy + $2 - 8 ))"; }
# The number of pixels of a crop of a screenshot that are not black.
not_black() {
    convert "$1" -crop "$2" +repage -fill white +opaque black -format '%[fx:int(mean*w*h)]' info:
}
for p in "${places[@]}"; do
    read -r x y <<<"$p"
    [ "$(not_black "$E2E_TMP/figure.png" "$(around "$x" "$y")")" -eq 0 ] ||
        fail "the place $x $y is not black before painting"
done

# Shift+click the three places, then only wait.
for p in "${places[@]}"; do
    read -r x y <<<"$p"
    xdotool mousemove --window "$DRAWING" "$x" "$y" keydown shift click 1 keyup shift
    sleep 0.2
done
sleep 0.7
screenshot "$E2E_TMP/painted.png"
keep "$E2E_TMP/painted.png"
for p in "${places[@]}"; do
    read -r x y <<<"$p"
    changed=$(pixel_difference "$E2E_TMP/figure.png" "$E2E_TMP/painted.png" "$(around "$x" "$y")")
    # A round dot 12 pixels wide covers about 110 pixels.
    [ "$changed" -ge 90 ] || fail "the mark at $x $y shows $changed changed pixels"
done
echo "Shift+click marks show at once"
passed=$(( passed + 1 ))

# Alt+click moves the window in openbox: it reaches the program only as a window move.
# Shift+right click erases the first mark.
read -r x y <<<"${places[0]}"
xdotool mousemove --window "$DRAWING" "$x" "$y" keydown shift click 3 keyup shift
sleep 0.7
screenshot "$E2E_TMP/erased.png"
keep "$E2E_TMP/erased.png"
left=$(pixel_difference "$E2E_TMP/figure.png" "$E2E_TMP/erased.png" "$(around "$x" "$y")")
[ "$left" -eq 0 ] || fail "$left pixels of the erased mark are left"
read -r x2 y2 <<<"${places[1]}"
kept=$(pixel_difference "$E2E_TMP/figure.png" "$E2E_TMP/erased.png" "$(around "$x2" "$y2")")
[ "$kept" -ge 90 ] || fail "erasing one mark took another ($kept pixels left)"
echo "Shift+right click erases a mark"
passed=$(( passed + 1 ))

# The pointer resting on the drawing window shows the gestures; moving on takes them away.
xdotool mousemove --window "$DRAWING" 100 150
sleep 0.2
xdotool mousemove_relative 2 2
sleep 1.8
screenshot "$E2E_TMP/hint.png"
keep "$E2E_TMP/hint.png"
below="300x70+$(( dx + 102 ))+$(( dy + 152 ))"
shown=$(pixel_difference "$E2E_TMP/erased.png" "$E2E_TMP/hint.png" "$below")
[ "$shown" -gt 3000 ] || fail "no hint of the gestures ($shown pixels changed)"
xdotool mousemove_relative 40 40
sleep 0.5
screenshot "$E2E_TMP/hint_gone.png"
left=$(pixel_difference "$E2E_TMP/erased.png" "$E2E_TMP/hint_gone.png" "$below")
[ "$left" -eq 0 ] || fail "the hint stays after the pointer moved on ($left pixels)"
echo "resting the pointer shows the gestures"
passed=$(( passed + 1 ))

# The T key with the pointer over the drawing window.
xdotool mousemove --window "$DRAWING" $(( dw / 3 )) $(( dh / 2 ))
sleep 0.2
xdotool key t
DIALOG=""
for _ in $(seq 30); do
    DIALOG=$(xdotool search --onlyvisible --name '^Twisting effect$' 2>/dev/null | head -n 1) || true
    [ -n "$DIALOG" ] && break
    sleep 0.2
done
[ -n "$DIALOG" ] || fail "the T key opened no twisting dialog"
sleep 0.5
screenshot "$E2E_TMP/twisting.png"
keep "$E2E_TMP/twisting.png"
echo "the T key opens the Twisting effect dialog"
passed=$(( passed + 1 ))

kill -0 "$APP_PID" || fail "the program ended"
echo "$passed passed, 0 failed"
