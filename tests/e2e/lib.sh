# Shared helpers of the end-to-end scripts: a private X server, the program in a folder of its
# own, typing into the parameter window, and reading screenshots.
set -euo pipefail

E2E_TMP=$(mktemp -d)
# The program's own settings (what the file dialogs remember) stay with the test.
export XDG_CONFIG_HOME="$E2E_TMP/config"
XVFB_PID=""
WM_PID=""
APP_PID=""

e2e_cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a free display with a 1366 x 768 screen, or of the size $1 (WxH), or the
# screen E2E_SCREEN names (WIDTHxHEIGHTxDEPTH). E2E_DISPLAYS lists the display numbers to try
# (90 to 140 by default).
start_x() {
    local n screen=${E2E_SCREEN:-1366x768x24}
    [ -n "${1:-}" ] && screen="${1}x24"
    for n in ${E2E_DISPLAYS:-$(seq 90 140)}; do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
            XVFB_PID=$!
            export DISPLAY=":$n"
            for _ in $(seq 50); do
                xdpyinfo >/dev/null 2>&1 && return 0
                xdotool getmouselocation >/dev/null 2>&1 && return 0
                sleep 0.1
            done
        fi
    done
    fail "no X server"
}

# Starts openbox on the X server of start_x, as a user's desktop would have a window manager
# (title bars, placing, stacking); returns once it manages the screen.
start_wm() {
    local attempt
    for attempt in 1 2 3; do
        HOME="$E2E_TMP" openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
        WM_PID=$!
        # A loaded machine may take a while; an openbox that ended early is started again.
        for _ in $(seq 150); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            kill -0 "$WM_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
    done
    cat "$E2E_TMP/openbox.log" >&2
    fail "openbox did not start"
}

# Copies the program and the shipped files into a folder of its own ($APP_DIR, by default
# $E2E_TMP/app) and starts it there. $1: the program; further arguments are passed on.
# E2E_DEFINITIONS names another definitions file to start with; without it, a definitions file
# the test wrote into $APP_DIR first is kept.
start_app() {
    local program=$1
    shift
    local dir
    dir=$(dirname "$program")
    APP_DIR=${APP_DIR:-$E2E_TMP/app}
    mkdir -p "$APP_DIR"
    cp "$program" "$APP_DIR/curvana"
    # The windows' library, which the program looks for beside itself.
    cp "$dir/libcurvana_windows.so" "$APP_DIR/"
    if [ -n "${E2E_DEFINITIONS:-}" ]; then
        cp "$E2E_DEFINITIONS" "$APP_DIR/vortadef.txt"
    else
        cp -n "$dir/vortadef.txt" "$APP_DIR/"
    fi
    cp "$dir/readme.txt" "$APP_DIR/"
    XDG_RUNTIME_DIR="$E2E_TMP" "${E2E_LAUNCHER[@]}" "$APP_DIR/curvana" "$@" \
        >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    PARAMS=$(wait_window '^Parameters$')
    DRAWING=$(wait_window '^Curvana ')
    sleep 0.5
}

# A command the program runs under (such as valgrind and its options); none by default.
E2E_LAUNCHER=()

# The id of the first window whose name matches $1, once it is there; fails when the program
# ends before.
wait_window() {
    local id
    while :; do
        id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && break
        kill -0 "$APP_PID" 2>/dev/null || { tail -n 20 "$E2E_TMP/app.log" >&2; fail "the program ended"; }
        sleep 0.2
    done
    echo "$id"
}

# Geometry of a window's inside on the screen as X Y W H (without a window manager's frame).
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$NF} /Absolute upper-left Y:/{y=$NF}
        /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}'
}

# Clicks at a point of the parameter window given in twips, selects the field's text and types.
type_field() {
    local left=$1 top=$2 text=$3
    xdotool mousemove --window "$PARAMS" $(( left / 15 + 10 )) $(( top / 15 + 9 )) click 1
    xdotool key ctrl+a
    if [ -n "$text" ]; then xdotool type --delay 20 "$text"; else xdotool key BackSpace; fi
}

key() { xdotool key --window "$PARAMS" "$@"; }

screenshot() { import -window root "$1"; }

# The bounding box "W H X Y" of the pixels of colour $2 inside the crop $3 (WxH+X+Y) of $1;
# empty when there are none.
colour_box() {
    convert "$1" -crop "$3" +repage -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%@' info: | awk -F'[x+]' '$1 > 0 {print $1, $2, $3, $4}'
}

# The number of pixels that differ between two pictures inside the crop $3 (WxH+X+Y).
pixel_difference() {
    convert "$1" -crop "$3" +repage "$E2E_TMP/diff1.png"
    convert "$2" -crop "$3" +repage "$E2E_TMP/diff2.png"
    { compare -metric AE "$E2E_TMP/diff1.png" "$E2E_TMP/diff2.png" null: 2>&1 || true; } |
        awk 'NR == 1 {print int($1)}'
}

# The outer geometry of a window with its window manager frame, as X Y W H.
frame_geometry() {
    local x y w h l r t b
    read -r x y w h < <(window_geometry "$1")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')
    echo $(( x - ${l:-0} )) $(( y - ${t:-0} )) $(( w + ${l:-0} + ${r:-0} )) $(( h + ${t:-0} + ${b:-0} ))
}

# The height of a window's title bar (the top of its frame) in pixels.
title_height() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',' | awk '{print $3 + 0}'
}
