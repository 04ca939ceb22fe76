#!/usr/bin/env bash
# "?" on a desktop where the editor fails (as xdg-open does on a fresh system without a program
# for text files): the user guide comes up in a read-only window of the program's own. With an
# editor that works, the editor gets the guide and no such window comes up. "&!" with the
# failing editor says so in a message box.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"
dir=$(dirname "$1")

mkdir -p "$E2E_TMP/bin"
printf '#!/bin/sh\necho "$@" >>"%s/failing.log"\nexit 4\n' "$E2E_TMP" >"$E2E_TMP/bin/failing-editor"
printf '#!/bin/sh\necho "$@" >>"%s/working.log"\n' "$E2E_TMP" >"$E2E_TMP/bin/working-editor"
chmod +x "$E2E_TMP/bin/failing-editor" "$E2E_TMP/bin/working-editor"
with_editor() {
    sed "45s#.*#$E2E_TMP/bin/$1 ' text editor#" "$dir/vortadef.txt" >"$E2E_TMP/vortadef-$1.txt"
    echo "$E2E_TMP/vortadef-$1.txt"
}
press_help() { xdotool mousemove --window "$PARAMS" $(( 1860 / 15 + 8 )) $(( 7920 / 15 + 8 )) click 1; }

start_x
start_wm

# The editor fails: the guide's own window.
E2E_DEFINITIONS=$(with_editor failing-editor) start_app "$1"
press_help
guide=$(timeout 10 xdotool search --sync --onlyvisible --name '^Curvana - User guide$' | head -n 1) ||
    fail "no guide window after the editor failed"
grep -qx "$APP_DIR/readme.txt" "$E2E_TMP/failing.log" || fail "the failing editor was not started"
read -r gx gy gw gh < <(window_geometry "$guide")
[ "$gw" -ge 600 ] && [ "$gh" -ge 400 ] || fail "the guide window is only ${gw}x${gh}"
sleep 0.5
screenshot "$E2E_TMP/guide.png"; [ -z "${E2E_KEEP:-}" ] || cp "$E2E_TMP/guide.png" "$E2E_KEEP-guide.png"
# The guide's first line, black on white, fills the top left of the window.
ink=$(convert "$E2E_TMP/guide.png" -crop "200x20+$((gx + 4))+$((gy + 2))" +repage \
    -threshold 50% -format '%[fx:round((1-mean)*w*h)]' info:)
[ "$ink" -gt 100 ] || fail "the guide window shows no text ($ink dark pixels)"
echo "a failing editor: the guide shows in a read-only window of ${gw}x${gh}"

# "&!" with the failing editor: a message box.
xdotool windowclose "$guide"
sleep 0.5
xdotool mousemove --window "$PARAMS" 80 33 click 1
key alt+exclam
timeout 10 xdotool search --sync --onlyvisible --name '^Curvana$' >/dev/null ||
    fail "no message after the editor failed on the definitions file"
echo "a failing editor on the definitions file: a message"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true

# The editor works: it gets the guide, and no window of the program's own comes up.
rm -rf "$APP_DIR"
E2E_DEFINITIONS=$(with_editor working-editor) start_app "$1"
press_help
sleep 2
grep -qx "$APP_DIR/readme.txt" "$E2E_TMP/working.log" || fail "the working editor did not get the guide"
! xdotool search --onlyvisible --name '^Curvana - User guide$' >/dev/null 2>&1 ||
    fail "the guide window came up although the editor worked"
echo "a working editor: it opens the guide, no window of the program's own"
echo "3 passed, 0 failed"
