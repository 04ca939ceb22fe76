#!/usr/bin/env bash
# The real windows under valgrind's memcheck: start, draw a small figure, open and close the
# Colors dialog, the Twisting effect dialog and the Load dialog, and Exit. Fails on any error
# memcheck reports (invalid reads and writes, uses of uninitialised values, bad frees), apart
# from the few of the window system's libraries listed with their reasons in valgrind.supp;
# leaks are not checked. Neither the program nor the windows' library may load Highway's
# shared library, whose load-time timer calibration uses an instruction valgrind does not know.
# Meant for the release build (a sanitizer build cannot run under valgrind).
#
#   bash tests/e2e/valgrind_windows_test.sh PROGRAM
#
# With E2E_KEEP set to a folder, the screenshots and valgrind's log are kept there; further
# valgrind options (such as -v) go in VALGRIND_OPTS, which valgrind reads itself.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"
program=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v valgrind >/dev/null || fail "valgrind is not installed (bash scripts/setup.sh)"

keep() { if [ -n "${E2E_KEEP:-}" ]; then cp "$1" "$E2E_KEEP/"; fi; }

for binary in "$program" "$(dirname "$program")/libcurvana_windows.so"; do
    if readelf -d "$binary" | grep -q 'NEEDED.*libhwy' || ldd "$binary" | grep -q libhwy; then
        fail "$(basename "$binary") loads Highway's shared library"
    fi
done
echo "neither the program nor the windows' library loads libhwy"

log="$E2E_TMP/valgrind.log"
E2E_LAUNCHER=(valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --num-callers=40
    --suppressions="$here/valgrind.supp" --gen-suppressions=all --log-file="$log")
# Qt compiles its regular expressions (the file dialog's name filters) to machine code with
# PCRE2's JIT, whose code has no symbols and whose speculative loads memcheck reports as
# uses of uninitialised values; Qt's own switch turns the JIT off.
export QT_ENABLE_REGEXP_JIT=0
# The shipped start settings, with an editor that opens nothing.
E2E_DEFINITIONS="$E2E_TMP/vortadef.txt"
sed -e "45s/^[^']*'/true '/" "$(dirname "$program")/vortadef.txt" >"$E2E_DEFINITIONS"

started=$SECONDS
start_x
start_wm
start_app "$program"
echo "windows shown after $((SECONDS - started)) s"

# Waits up to $2 seconds until a visible window named $1 is there (wanted=1) or gone (0).
wait_visible() {
    local name=$1 seconds=$2 wanted=$3 id
    for _ in $(seq $((seconds * 5))); do
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1) || true
        if [ "$wanted" = 1 ] && [ -n "$id" ]; then echo "$id"; return 0; fi
        if [ "$wanted" = 0 ] && [ -z "$id" ]; then return 0; fi
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended (log: $(tail -n 5 "$log"))"
        sleep 0.2
    done
    fail "window $name is $([ "$wanted" = 1 ] && echo "not shown" || echo "still shown")"
}

# A figure of 1257 points: Step size 5000, Amplitude X 1, Frequency X 2, Enter draws it.
type_field 1020 6660 5000
type_field 1020 360 1
type_field 1020 720 2
# Under valgrind the preview of the typed figure takes a while; a Return that comes while it
# draws is taken by the busy drawing run and draws nothing, so it is pressed again until the
# figure shows.
sleep 3
key Return
read -r dx dy dw dh < <(window_geometry "$DRAWING")
yellow=0
for i in $(seq 60); do
    sleep 1
    if [ $((i % 10)) -eq 0 ] && [ "$yellow" -eq 0 ]; then key Return; fi
    screenshot "$E2E_TMP/figure.png"
    yellow=$(convert "$E2E_TMP/figure.png" -crop "${dw}x${dh}+${dx}+${dy}" +repage \
        -fill black +opaque '#FFFF00' -fill white -opaque '#FFFF00' \
        -format '%[fx:int(mean*w*h)]' info:)
    [ "$yellow" -gt 100 ] && break
done
keep "$E2E_TMP/figure.png"
[ "$yellow" -gt 100 ] || fail "no figure drawn ($yellow yellow pixels)"
echo "figure drawn ($yellow yellow pixels) after $((SECONDS - started)) s"

# Colors ("&Color" at 2820, 4500 twips), then its OK at 5280, 3660.
xdotool mousemove --window "$PARAMS" $(( 2820 / 15 + 20 )) $(( 4500 / 15 + 10 )) click 1
COLORS=$(wait_visible '^Colors$' 60 1)
sleep 2
screenshot "$E2E_TMP/colors.png"
keep "$E2E_TMP/colors.png"
xdotool mousemove --window "$COLORS" $(( 5280 / 15 + 30 )) $(( 3660 / 15 + 11 )) click 1
wait_visible '^Colors$' 60 0
echo "Colors opened and closed after $((SECONDS - started)) s"

# Twisting effect: a right press, then a right double-click in the drawing window; Escape
# cancels it.
xdotool mousemove --window "$DRAWING" $(( dw / 3 )) $(( dh / 2 )) click 3
sleep 1
xdotool click --repeat 2 --delay 60 3
TWIST=$(wait_visible '^Twisting effect$' 60 1)
sleep 2
screenshot "$E2E_TMP/twist.png"
keep "$E2E_TMP/twist.png"
xdotool windowactivate --sync "$TWIST" 2>/dev/null || true
xdotool key Escape
wait_visible '^Twisting effect$' 60 0
echo "Twisting effect opened and closed after $((SECONDS - started)) s"

# Load ("&Load" at 2820, 5820 twips): the file dialog, closed by Escape.
xdotool mousemove --window "$PARAMS" $(( 2820 / 15 + 20 )) $(( 5820 / 15 + 10 )) click 1
LOAD=$(wait_visible '^Load picture$' 60 1)
sleep 2
screenshot "$E2E_TMP/load.png"
keep "$E2E_TMP/load.png"
xdotool windowactivate --sync "$LOAD" 2>/dev/null || true
xdotool key Escape
wait_visible '^Load picture$' 60 0
echo "Load opened and closed after $((SECONDS - started)) s"

# Exit (2280, 7920 twips) ends the program; valgrind's status is the program's, or 99.
xdotool mousemove --window "$PARAMS" $(( 2280 / 15 + 14 )) $(( 7920 / 15 + 10 )) click 1
for _ in $(seq 300); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end at Exit"
status=0
wait "$APP_PID" || status=$?
APP_PID=""
keep "$log"
grep -E 'ERROR SUMMARY' "$log" || true
if [ "$status" -ne 0 ] || grep -q -E 'Invalid (read|write|free)|uninitialised|unaddressable' "$log"; then
    grep -E -A 12 'Invalid (read|write|free)|uninitialised|unaddressable' "$log" | head -n 80 >&2
    fail "memcheck reported errors or the program ended with status $status (log: $log)"
fi
echo "no memory errors under valgrind; $((SECONDS - started)) s in all"
echo "1 passed, 0 failed"
