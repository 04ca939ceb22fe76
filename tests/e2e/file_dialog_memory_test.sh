#!/usr/bin/env bash
# Save and Load open in the folder of the last file chosen in them, with the filter of its kind
# chosen, also after the program was ended and started again. A user saves a figure's
# parameters into one folder, starts again: Load lists that folder's parameter files (not its
# picture), and its first entry is the figure. Then a picture saved into another folder, a new
# start: Load lists that folder's pictures (not its parameter file).
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

keep() { if [ -n "${E2E_KEEP:-}" ]; then cp "$E2E_TMP/$1" "$E2E_KEEP-$1"; fi; }
# Opens the Save (alt+s) or Load (alt+l) dialog and waits for it.
open_dialog() {
    xdotool mousemove --window "$PARAMS" 80 33 click 1
    key "$1"
    dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "^$2\$" | head -n 1) ||
        fail "no dialog $2"
    sleep 0.7
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
}
# Chooses the first file the Load dialog lists: from the name field back to the list, whose
# first entry is the current one, Space to select it, Enter.
choose_first_listed() {
    xdotool key shift+Tab Home space
    sleep 0.3
    xdotool key Return
    sleep 1
}
quit_app() { kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; APP_PID=""; }
wait_for_file() {
    for _ in $(seq 50); do [ -s "$1" ] && return 0; sleep 0.1; done
    fail "$1 was not written"
}
yellow_in_drawing() {
    read -r dx dy dw dh < <(window_geometry "$DRAWING")
    convert "$1" -crop "${dw}x${dh}+${dx}+${dy}" +repage -fill black +opaque "#FFFF00" \
        -fill white -opaque "#FFFF00" -format '%[fx:int(mean*w*h)]' info:
}

start_x
start_wm
mkdir -p "$E2E_TMP/pars" "$E2E_TMP/pics"
convert -size 20x20 xc:red "BMP3:$E2E_TMP/pars/a.bmp"  # listed before figure.par by name
printf '1\r\n3\r\n' >"$E2E_TMP/pics/a.par"              # listed before shot.BMP by name

# First run: a figure, its parameters saved into pars.
start_app "$1"
start_caption=$(xdotool getwindowname "$DRAWING")
type_field 1020 360 1   # Amplitude X
type_field 1020 720 2   # Frequency X
key Return
sleep 1.5
open_dialog alt+s "Save picture"
xdotool type --delay 20 "$E2E_TMP/pars/figure.par"
xdotool key Return
wait_for_file "$E2E_TMP/pars/figure.par"
quit_app
echo "saved $E2E_TMP/pars/figure.par"

# Second run: Load opens in pars with the parameter files listed.
start_app "$1"
open_dialog alt+l "Load picture"
screenshot "$E2E_TMP/load-parameters.png"; keep load-parameters.png
choose_first_listed
caption=$(xdotool getwindowname "$DRAWING")
[ "$caption" = "$start_caption  -  $E2E_TMP/pars/figure.par" ] ||
    fail "Load did not list pars' parameter files first: the caption reads '$caption'"
echo "after a new start, Load listed the parameter files of pars"

# The figure drawn and saved as a picture into pics.
xdotool mousemove --window "$PARAMS" 80 33 click 1
key Return
sleep 1.5
screenshot "$E2E_TMP/drawn.png"
[ "$(yellow_in_drawing "$E2E_TMP/drawn.png")" -gt 500 ] || fail "the loaded figure was not drawn"
open_dialog alt+s "Save picture"
xdotool type --delay 20 "$E2E_TMP/pics/shot"
xdotool key Return
wait_for_file "$E2E_TMP/pics/shot.BMP"
quit_app
echo "saved $E2E_TMP/pics/shot.BMP"

# Third run: Load opens in pics with the pictures listed; the first is the saved figure.
start_app "$1"
open_dialog alt+l "Load picture"
screenshot "$E2E_TMP/load-pictures.png"; keep load-pictures.png
choose_first_listed
caption=$(xdotool getwindowname "$DRAWING")
[ "$caption" = "$start_caption" ] || fail "Load listed a parameter file: the caption reads '$caption'"
screenshot "$E2E_TMP/loaded.png"; keep loaded.png
yellow=$(yellow_in_drawing "$E2E_TMP/loaded.png")
[ "$yellow" -gt 500 ] || fail "the saved picture is not shown ($yellow yellow pixels)"
echo "after a new start, Load listed the pictures of pics: the figure came back ($yellow pixels)"
grep -q "^folder=$E2E_TMP/pics\$" "$XDG_CONFIG_HOME/Curvana/Curvana.ini" ||
    fail "no folder in $(cat "$XDG_CONFIG_HOME/Curvana/Curvana.ini")"
echo "3 passed, 0 failed"
