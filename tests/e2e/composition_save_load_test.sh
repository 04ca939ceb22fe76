#!/usr/bin/env bash
# A user draws a composition: two figures, the second in XOR with a wider pen, and a Shift+click
# mark. Save writes it as a PNG picture and as a composition (.curvana) through the real Save
# dialog. The render mode draws the composition into the same pixels as the saved picture, and
# at --scale 8 a picture 8 times as wide and high. A fresh program loads the composition
# through the Load dialog and shows the same picture in its drawing window, as does one started
# with the composition's name on its command line.
# With E2E_KEEP set to a path prefix, the screenshots are kept there.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

keep() { if [ -n "${E2E_KEEP:-}" ]; then cp "$E2E_TMP/$1" "$E2E_KEEP-$1"; fi; }
# Opens the Save (alt+s) or Load (alt+l) dialog, types the name and presses Enter.
through_dialog() {
    xdotool mousemove --window "$PARAMS" 80 33 click 1
    key "$1"
    local dialog
    dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "^$2\$" | head -n 1) ||
        fail "no dialog $2"
    sleep 0.7
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 20 "$3"
    xdotool key Return
    sleep 1
}
wait_for_file() {
    for _ in $(seq 50); do [ -s "$1" ] && return 0; sleep 0.1; done
    fail "$1 was not written"
}
width_height() { identify -format '%w %h' "$1"; }
passed=0

start_x
start_wm
mkdir -p "$E2E_TMP/out"
start_app "$1"

# Auto Clean off (the shipped definitions file turns it on), so the figures build up.
xdotool mousemove --window "$PARAMS" $(( 2820 / 15 + 10 )) $(( 6600 / 15 + 9 )) click 1
type_field 1020 360 1   # Amplitude X
type_field 1020 720 3   # Frequency X
key Return
sleep 2
# The second figure in XOR Pen (the eighth pen mode) with pen size 3.
key alt+o
key --repeat 7 Down
type_field 1020 5040 3  # Pen size
type_field 1020 720 5   # Frequency X
key Return
sleep 2
read -r dx dy dw dh < <(window_geometry "$DRAWING")
xdotool mousemove --window "$DRAWING" 40 40 keydown shift click 1 keyup shift
sleep 0.5
screenshot "$E2E_TMP/composed.png"; keep composed.png
convert "$E2E_TMP/composed.png" -crop "${dw}x${dh}+${dx}+${dy}" +repage "$E2E_TMP/window.png"

through_dialog alt+s "Save picture" "$E2E_TMP/out/saved.png"
wait_for_file "$E2E_TMP/out/saved.png"
through_dialog alt+s "Save picture" "$E2E_TMP/out/saved.curvana"
wait_for_file "$E2E_TMP/out/saved.curvana"
head -n 1 "$E2E_TMP/out/saved.curvana" | grep -q '^Curvana composition 1' ||
    fail "saved.curvana is no composition"
[ "$(grep -c '^figure' "$E2E_TMP/out/saved.curvana")" -eq 2 ] || fail "the composition lacks a figure"
grep -q '^mark 1 1 ' "$E2E_TMP/out/saved.curvana" || fail "the composition lacks the Shift mark"
grep -q '^controls 7 ' "$E2E_TMP/out/saved.curvana" || fail "no figure was drawn in XOR Pen"
[ "$(width_height "$E2E_TMP/out/saved.png")" = "$dw $dh" ] ||
    fail "the saved picture is $(width_height "$E2E_TMP/out/saved.png"), the window ${dw}x${dh}"
diff=$(pixel_difference "$E2E_TMP/window.png" "$E2E_TMP/out/saved.png" "${dw}x${dh}+0+0")
[ "$diff" -eq 0 ] || fail "the saved picture differs from the window in $diff pixels"
echo "Save wrote the picture and the composition"
passed=$(( passed + 1 ))

# Exit.
xdotool mousemove --window "$PARAMS" $(( 2280 / 15 + 10 )) $(( 7920 / 15 + 9 )) click 1
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$APP_PID" 2>/dev/null || fail "Exit did not end the program"
wait "$APP_PID" || fail "the program ended with status $?"
APP_PID=""

"$1" --render "$E2E_TMP/out/saved.curvana" --output "$E2E_TMP/out/render.png" ||
    fail "the render mode failed"
diff=$(pixel_difference "$E2E_TMP/out/saved.png" "$E2E_TMP/out/render.png" "${dw}x${dh}+0+0")
[ "$(width_height "$E2E_TMP/out/render.png")" = "$dw $dh" ] || fail "the render has another size"
[ "$diff" -eq 0 ] || fail "the render of the composition differs in $diff pixels"
echo "the render mode draws the composition pixel for pixel as saved"
passed=$(( passed + 1 ))

"$1" --render "$E2E_TMP/out/saved.curvana" --output "$E2E_TMP/out/fine.png" --scale 8 ||
    fail "the render at scale 8 failed"
[ "$(width_height "$E2E_TMP/out/fine.png")" = "$(( 8 * dw )) $(( 8 * dh ))" ] ||
    fail "the render at scale 8 is $(width_height "$E2E_TMP/out/fine.png")"
echo "at --scale 8 the picture is 8 times as wide and high"
passed=$(( passed + 1 ))

# A fresh program loads the composition.
start_app "$1"
through_dialog alt+l "Load picture" "$E2E_TMP/out/saved.curvana"
sleep 1
screenshot "$E2E_TMP/loaded.png"; keep loaded.png
read -r lx ly lw lh < <(window_geometry "$DRAWING")
[ "$lw $lh" = "$dw $dh" ] || fail "the drawing window is ${lw}x${lh} after loading"
convert "$E2E_TMP/loaded.png" -crop "${lw}x${lh}+${lx}+${ly}" +repage "$E2E_TMP/loaded-window.png"
diff=$(pixel_difference "$E2E_TMP/loaded-window.png" "$E2E_TMP/out/saved.png" "${dw}x${dh}+0+0")
[ "$diff" -eq 0 ] || fail "the loaded composition differs from the saved picture in $diff pixels"
caption=$(xdotool getwindowname "$DRAWING")
case "$caption" in *"saved.curvana") ;; *) fail "the caption reads '$caption'" ;; esac
echo "Load drew the composition in a fresh program"
passed=$(( passed + 1 ))

# Opened from the command line, as a file manager opens it: the windows show the composition.
kill "$APP_PID" 2>/dev/null || true
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
start_app "$1" "$E2E_TMP/out/saved.curvana"
sleep 2
screenshot "$E2E_TMP/opened.png"; keep opened.png
read -r ox oy ow oh < <(window_geometry "$DRAWING")
[ "$ow $oh" = "$dw $dh" ] || fail "the drawing window is ${ow}x${oh} when opened with the file"
convert "$E2E_TMP/opened.png" -crop "${ow}x${oh}+${ox}+${oy}" +repage "$E2E_TMP/opened-window.png"
diff=$(pixel_difference "$E2E_TMP/opened-window.png" "$E2E_TMP/out/saved.png" "${dw}x${dh}+0+0")
[ "$diff" -eq 0 ] || fail "the composition named on the command line differs in $diff pixels"
echo "a composition named on the command line opens in the windows"
passed=$(( passed + 1 ))
echo "$passed passed, 0 failed"
