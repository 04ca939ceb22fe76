#!/usr/bin/env bash
# "?" opens readme.txt and "&!" the definitions file with xdg-open, the editor of a fresh
# set-up: no message, the program keeps running, and the file name reaches the editor as one
# argument, untouched by any shell, even from a folder whose name a shell would act on.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

# An xdg-open found first on the PATH notes each argument on a line of its own and succeeds, as
# xdg-open does on a desktop that has a program for text files (help_fallback_test.sh covers
# one that fails).
mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/xdg-open" <<WRAPPER
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a"; done >>"$E2E_TMP/editor.log"
WRAPPER
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"
APP_DIR="$E2E_TMP/my app \$(touch $E2E_TMP/shell-ran); touch $E2E_TMP/shell-ran"

start_x
start_wm
start_app "$1"
xdotool mousemove --window "$PARAMS" $(( 1860 / 15 + 8 )) $(( 7920 / 15 + 8 )) click 1  # "?"
sleep 1
key alt+exclam
sleep 1.5

expected=$(printf '%s\n' "$APP_DIR/readme.txt" "$APP_DIR/vortadef.txt")
[ -f "$E2E_TMP/editor.log" ] || fail "xdg-open was not started"
[ "$(cat "$E2E_TMP/editor.log")" = "$expected" ] ||
    fail "xdg-open got: $(cat "$E2E_TMP/editor.log")"
echo "xdg-open opened readme.txt and vortadef.txt, each as one argument"
[ ! -e "$E2E_TMP/shell-ran" ] || fail "a shell read the folder's name"
echo "no shell saw the file names"
! xdotool search --onlyvisible --name '^Curvana$' >/dev/null 2>&1 || fail "a message box came up"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
echo "no message, and the program runs on"
screenshot "$E2E_TMP/screen.png"; [ -z "${E2E_KEEP:-}" ] || cp "$E2E_TMP/screen.png" "$E2E_KEEP"
echo "3 passed, 0 failed"
