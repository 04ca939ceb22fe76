#!/usr/bin/env bash
# Random input over both windows of the real program under Xvfb and openbox: clicks, right
# clicks (context menus of the fields), drags, double clicks and keys, chosen by a seeded
# generator and logged one line each, so a run is repeated by its seed. Fails when the program
# dies (a crash, a sanitizer report); an Exit that the random input happens to press ends the
# program normally and it is started again.
#
#   bash tests/e2e/monkey.sh PROGRAM [--seed N] [--seconds S] [--log FILE]
#
# Meant for a build with -DCURVANA_SANITIZE=ON; works with any build.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM [--seed N] [--seconds S] [--log FILE]"
program=$1
shift
seed=1
seconds=60
log=""
while [ $# -gt 0 ]; do
    case $1 in
        --seed) seed=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --log) log=$2; shift 2 ;;
        *) fail "unknown option $1" ;;
    esac
done
[ -n "$log" ] || log="$E2E_TMP/monkey.log"
: >"$log"

# Leaks of the window system libraries at exit are not this test's business; every other
# sanitizer finding ends the program with a report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:halt_on_error=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"

# The shipped start settings, with an editor that opens nothing (Help and "!" start it) and a
# short pause between autorun figures.
E2E_DEFINITIONS="$E2E_TMP/vortadef.txt"
sed -e "38s/^0 '/300 '/" -e "45s/^[^']*'/true '/" "$(dirname "$program")/vortadef.txt" \
    >"$E2E_DEFINITIONS"
export E2E_DEFINITIONS

start_x
start_wm
RANDOM=$seed
step=0
starts=0

note() { echo "$step $*" >>"$log"; }

launch() {
    starts=$((starts + 1))
    note "start $starts"
    start_app "$program"
    read -r _ _ pw ph < <(window_geometry "$PARAMS")
    read -r _ _ dw dh < <(window_geometry "$DRAWING")
}

# The program's report, when it ended badly.
report() {
    grep -E -m 5 'ERROR: AddressSanitizer|runtime error|malloc\(\)|free\(\)|Segmentation|Aborted' \
        "$E2E_TMP/app.log" || tail -n 20 "$E2E_TMP/app.log"
}

# After every action: the program still runs, or it ended normally (Exit) and starts again.
check_alive() {
    kill -0 "$APP_PID" 2>/dev/null && return 0
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    if [ "$status" -ne 0 ] || grep -q -E 'AddressSanitizer|runtime error' "$E2E_TMP/app.log"; then
        tail -n 30 "$log" >&2
        report >&2
        fail "seed $seed: the program died with status $status after action $step (log: $log)"
    fi
    note "ended normally"
    launch
}

pick() { local a=("$@"); echo "${a[RANDOM % ${#a[@]}]}"; }

keys=(a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9 period minus
    slash less comma plus space Return Escape Escape Tab shift+Tab BackSpace Delete Up Down Left
    Right Home End ctrl+z ctrl+y ctrl+a ctrl+c ctrl+v ctrl+x shift+Insert alt+w alt+n alt+a
    alt+f alt+r alt+h alt+d alt+t alt+m alt+s alt+l alt+p alt+u alt+v alt+b alt+c alt+k Menu)
menu_keys=(u U r t c p d s Delete Escape Down Up Return)
texts=("1" "2" "-1" "0.5" "/3" "1/0" "1<0.5<2" "+" "3,5" "" "-2" "1e30" "abc" "0")

# Random point of a window, away from the Exit button of the parameter window.
point() {
    local w=$1 h=$2
    x=$((RANDOM % w))
    y=$((RANDOM % h))
    if [ "$3" = params ] && [ $x -ge 148 ] && [ $x -le 185 ] && [ $y -ge 524 ]; then y=500; fi
}

# Clicks button $1 on a random field of the thirteen rows (X or Y column); $2 says what for.
click_field() {
    local row=$((RANDOM % 13)) col
    col=$(pick 78 138)
    note "field row $row col $col button $1: $2"
    xdotool mousemove --window "$PARAMS" "$col" $((24 + row * 24 + 9)) click "$1" 2>/dev/null || true
}

launch
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
    step=$((step + 1))
    if [ $((RANDOM % 3)) -eq 0 ]; then
        win=$DRAWING; w=$dw; h=$dh; which=drawing
    else
        win=$PARAMS; w=$pw; h=$ph; which=params
    fi
    action=$((RANDOM % 100))
    if [ $action -lt 25 ]; then
        point "$w" "$h" $which
        button=$(pick 1 1 1 2 3)
        mods=$(pick "" "" "" shift ctrl alt)
        note "click $which $x $y button $button $mods"
        if [ -n "$mods" ]; then xdotool keydown "$mods"; fi
        xdotool mousemove --window "$win" $x $y click "$button" 2>/dev/null || true
        if [ -n "$mods" ]; then xdotool keyup "$mods"; fi
    elif [ $action -lt 40 ]; then
        # A field's context menu and a key in it (Undo, Redo, Cut, Copy, Paste, Delete, ...).
        k=$(pick "${menu_keys[@]}")
        click_field 3 "menu, key $k"
        sleep 0.05
        xdotool key "$k" 2>/dev/null || true
    elif [ $action -lt 50 ]; then
        point "$w" "$h" $which
        x0=$x; y0=$y
        point "$w" "$h" $which
        button=$(pick 1 1 3)
        note "drag $which $x0 $y0 to $x $y button $button"
        xdotool mousemove --window "$win" $x0 $y0 mousedown "$button" \
            mousemove --window "$win" $(((x0 + x) / 2)) $(((y0 + y) / 2)) \
            mousemove --window "$win" $x $y mouseup "$button" 2>/dev/null || true
    elif [ $action -lt 55 ]; then
        point "$w" "$h" $which
        note "double click $which $x $y"
        xdotool mousemove --window "$win" $x $y click --repeat 2 --delay 40 1 2>/dev/null || true
    elif [ $action -lt 70 ]; then
        t=$(pick "${texts[@]}")
        click_field 1 "type '$t'"
        xdotool key ctrl+a 2>/dev/null || true
        if [ -n "$t" ]; then xdotool type --delay 5 -- "$t" 2>/dev/null || true; else
            xdotool key BackSpace 2>/dev/null || true; fi
    else
        k=$(pick "${keys[@]}")
        note "key $k"
        xdotool key "$k" 2>/dev/null || true
    fi
    check_alive
done

# The program must still answer: its windows are there and it ends when asked.
note "end"
kill -0 "$APP_PID" 2>/dev/null || check_alive
kill -TERM "$APP_PID"
status=0
wait "$APP_PID" || status=$?
APP_PID=""
if grep -q -E 'AddressSanitizer|runtime error' "$E2E_TMP/app.log"; then
    report >&2
    fail "seed $seed: a sanitizer report at the end"
fi
echo "monkey seed $seed: $step actions in ${seconds} s, $starts start(s), log $log"
echo "1 passed, 0 failed"
