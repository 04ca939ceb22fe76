#!/usr/bin/env bash
# A short message ("Preview off", from Shift and a click on the parameter window's background)
# comes in a box wide enough for the window manager to show its whole title "Curvana" beside
# its frame buttons, rather than a cut title.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

start_x
start_wm
start_app "$1"
# An empty spot of the parameter window, left of the "X" column heading.
xdotool mousemove --window "$PARAMS" 6 4 keydown shift click 1 keyup shift
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Curvana$' | head -n 1) ||
    fail "no message box"
sleep 0.5
screenshot "$E2E_TMP/box.png"; [ -z "${E2E_KEEP:-}" ] || cp "$E2E_TMP/box.png" "$E2E_KEEP"
read -r fx fy fw fh < <(frame_geometry "$box")
bar=$(title_height "$box")
# The title as openbox draws it (its default theme: sans, bold, 8 points), and a window icon
# and three buttons (iconify, maximise, close) about as wide as the title bar is high.
title=$(convert -density 96 -font DejaVu-Sans-Bold -pointsize 8 label:Curvana -format '%w' info:)
need=$(( title + 4 * bar + 16 ))
echo "frame ${fw} pixels wide; title ${title}, title bar ${bar} high: needs ${need}"
[ "$fw" -ge "$need" ] || fail "the box is ${fw} pixels wide, its title needs ${need}"
echo "1 passed, 0 failed"
