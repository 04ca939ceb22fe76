#!/usr/bin/env bash
# Print sends the drawing to the printer dialog; on a machine without printers the dialog offers
# a PDF file, and pressing its Print button writes the picture there.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"

start_x
export HOME="$E2E_TMP/home"
mkdir -p "$HOME"
examples="$(cd "$(dirname "$0")/../../examples" && pwd)"
start_app "$1" "$examples/clover.PAR"
sleep 2

# The Print button's middle, in pixels of the parameter window.
xdotool mousemove --window "$PARAMS" $(( (2820 + 427) / 15 )) $(( (6240 + 157) / 15 )) click 1
xdotool search --sync --name '^Select printer$' >/dev/null || fail "no printer dialog"
sleep 0.5
xdotool key Return

pdf="$HOME/print.pdf"
for _ in $(seq 100); do
    [ -s "$pdf" ] && break
    sleep 0.1
done
[ -s "$pdf" ] || fail "no PDF written: $(ls -la "$HOME")"
sleep 0.5
[ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "not a PDF"
# The picture is in it: far more than an empty page.
[ "$(stat -c %s "$pdf")" -gt 20000 ] || fail "the PDF holds no picture"
echo "PASS"
