#!/usr/bin/env bash
# Alt+! presses the hidden "&!" button, which opens the definitions file in the editor that the
# definitions file names; the "?" button opens the user guide the same way.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

start_x
editor="$E2E_TMP/editor.sh"
printf '#!/bin/sh\necho "$@" >> "%s/opened.txt"\n' "$E2E_TMP" >"$editor"
chmod +x "$editor"
mkdir -p "$E2E_TMP/app"
dir=$(dirname "$1")
cp "$1" "$dir/libcurvana_windows.so" "$dir/readme.txt" "$E2E_TMP/app/"
sed "45s#.*#$editor ' text editor#" "$dir/vortadef.txt" >"$E2E_TMP/app/vortadef.txt"
XDG_RUNTIME_DIR="$E2E_TMP" "$E2E_TMP/app/curvana" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
PARAMS=$(xdotool search --sync --name '^Parameters$' | head -n 1)
sleep 0.5

xdotool mousemove --window "$PARAMS" 80 33 click 1
xdotool key alt+exclam
xdotool mousemove --window "$PARAMS" $(( 1860 / 15 + 10 )) $(( 7920 / 15 + 8 )) click 1
sleep 1
grep -qx "$E2E_TMP/app/vortadef.txt" "$E2E_TMP/opened.txt" || fail "Alt+! opened nothing"
grep -qx "$E2E_TMP/app/readme.txt" "$E2E_TMP/opened.txt" || fail "? opened nothing"
echo "Alt+! and ? open the definitions file and the guide"
echo "1 passed, 0 failed"
