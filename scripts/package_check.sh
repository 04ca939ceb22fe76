#!/usr/bin/env bash
# Builds the Debian package from a release build folder, checks its desktop entry and metadata,
# installs it with apt-get, renders an example with the installed program and starts its
# windows from the desktop entry under Xvfb + openbox, then removes the package again.
# Needs root (apt-get); CI runs it from scripts/test.sh.
#   bash scripts/package_check.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
id=org.example.curvana

rm -f "$build"/curvana_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/curvana_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends

desktop-file-validate data/linux/$id.desktop
appstreamcli validate --no-net data/linux/$id.metainfo.xml >/dev/null

tmp=$(mktemp -d)
xvfb=""
app=""
wm=""
cleanup() {
    for p in $app $wm $xvfb; do kill "$p" 2>/dev/null || true; done
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq curvana >/dev/null 2>&1 || true
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
[ "$(command -v curvana)" = /usr/bin/curvana ] || fail "curvana is not on the PATH"
desktop-file-validate /usr/share/applications/$id.desktop
# The file type as file managers see it (shared-mime-info through GIO).
type=$(gio info -a standard::content-type /usr/share/curvana/examples/rosette.PAR |
    sed -n 's/.*standard::content-type: //p')
[ "$type" = application/x-curvana-parameters ] || fail "parameter files have no type of their own: $type"
[ "$(xdg-mime query default application/x-curvana-parameters)" = $id.desktop ] ||
    fail "parameter files do not open in Curvana"
# A composition is told by its name and by its first line.
printf 'Curvana composition 1\n' >"$tmp/garden.curvana"
type=$(gio info -a standard::content-type "$tmp/garden.curvana" | sed -n 's/.*standard::content-type: //p')
[ "$type" = application/x-curvana-composition ] || fail "compositions have no type of their own: $type"
[ "$(xdg-mime query default application/x-curvana-composition)" = $id.desktop ] ||
    fail "compositions do not open in Curvana"

export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp"
mkdir -p "$HOME"
curvana --render /usr/share/curvana/examples/bloom.PAR --output "$tmp/bloom.png" ||
    fail "the installed program did not render"
[ -s "$tmp/bloom.png" ] || fail "no picture"
echo "installed; /usr/bin/curvana renders an example"

# The desktop entry starts the windows with a parameter file, as a double click does.
for n in $(seq 150 190); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$n"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
gio launch /usr/share/applications/$id.desktop /usr/share/curvana/examples/rosette.PAR \
    >"$tmp/launch.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Curvana 1' | head -n 1) ||
    fail "the desktop entry did not open the windows: $(cat "$tmp/launch.log")"
# The program that gio started, by its window on this private display.
app="$app $(xdotool getwindowpid "$window")"
sleep 1.5
import -window root "$tmp/desktop.png"
[ -f "$HOME/.local/share/Curvana/vortadef.txt" ] || fail "no definitions file in the user's data folder"
if [ -n "${CURVANA_SCREENSHOT:-}" ]; then cp "$tmp/desktop.png" "$CURVANA_SCREENSHOT"; fi
for p in $app; do kill "$p" 2>/dev/null || true; done
app=""
echo "the desktop entry opens a parameter file in the installed windows"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq curvana >/dev/null
[ ! -e /usr/bin/curvana ] || fail "the package left /usr/bin/curvana behind"
[ ! -e /usr/lib/curvana ] || fail "the package left /usr/lib/curvana behind"
echo "package check passed"
