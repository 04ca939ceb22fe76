#!/usr/bin/env bash
# Exit, or closing a window, while start-up is still drawing ends the program: once during an
# autorun that the definitions file starts, once during the long drawing of a file named on the
# command line.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

start_x
start_wm

# Waits up to five seconds for the program to end.
expect_ended() {
    for _ in $(seq 50); do
        kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID" 2>/dev/null || true; return 0; }
        sleep 0.1
    done
    fail "$1: the program still runs"
}

# Autorun with colour changes, step 1 (long figures) and a ten-minute pause between them.
E2E_DEFINITIONS="$E2E_TMP/vortadef.txt"
sed -e "21s/^0 '/3 '/" -e "24s/^100 '/1 '/" -e "38s/^0 '/600000 '/" \
    "$(dirname "$1")/vortadef.txt" >"$E2E_DEFINITIONS"
start_app "$1"
sleep 1
[ "$(xdotool getwindowname "$(xdotool search --name '^Parameters$' | head -n 1)")" = Parameters ] ||
    fail "no parameter window"
xdotool mousemove --window "$PARAMS" 166 538 click 1  # Exit
expect_ended "Exit during a start-up autorun"
echo "Exit during a start-up autorun ends the program"

# A file named on the command line: fifty sweeps of step 1.
unset E2E_DEFINITIONS
par="$E2E_TMP/long.par"
{
    printf '1\r\n2\r\n1\r\n2\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n 0\r\n 0\r\n'
    printf '\r\n\r\n\r\n\r\n1\r\n1\r\n50\r\n'
} >"$par"
start_app "$1" "$par"
sleep 1
xdotool windowactivate --sync "$DRAWING" key alt+F4
expect_ended "closing the drawing window during the drawing of a named file"
echo "closing the drawing window while a named file is drawn ends the program"

start_app "$1" "$par"
sleep 1
xdotool windowactivate --sync "$PARAMS" key alt+F4
expect_ended "closing the parameter window during the drawing of a named file"
echo "closing the parameter window while a named file is drawn ends the program"
echo "3 passed, 0 failed"
