#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the expected files are there, the desktop entry and
# the metadata validate, and the installed program renders an example and starts its windows
# from the desktop entry, keeping its files in the user's data folder and writing nothing into
# the prefix (also when run by a user who could write there, as root can).
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"
build=$(cd "$(dirname "$1")/.." && pwd)
prefix="$E2E_TMP/prefix"
id=org.example.curvana

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for f in bin/curvana lib/curvana/libcurvana_windows.so share/curvana/vortadef.txt \
    share/curvana/readme.txt \
    share/curvana/examples/rosette.PAR share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/256x256/apps/$id.png \
    share/man/man1/curvana.1; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null || fail "metadata"
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/256x256/apps/$id.png")" = 256x256 ] ||
    fail "the PNG icon is not 256x256"
echo "installed files are there and validate"

listing() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)
export HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
"$prefix/bin/curvana" --render "$prefix/share/curvana/examples/rosette.PAR" \
    --output "$E2E_TMP/rosette.png" --size 200x200 || fail "the installed program did not render"
[ "$(identify -format '%wx%h' "$E2E_TMP/rosette.png")" = 200x200 ] || fail "no picture"
echo "the installed program renders an example"

# The windows, started as the desktop entry says (Exec with the file for %f).
start_x
start_wm
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
[ "$exec_line" = "curvana %f" ] || fail "unexpected Exec line: $exec_line"
PATH="$prefix/bin:$PATH" curvana "$prefix/share/curvana/examples/rosette.PAR" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
DRAWING=$(xdotool search --sync --onlyvisible --name '^Curvana ' | head -n 1)
xdotool search --sync --onlyvisible --name '^Parameters$' >/dev/null
sleep 1.5
read -r dx dy dw dh < <(window_geometry "$DRAWING")
screenshot "$E2E_TMP/installed.png"
lit=$(convert "$E2E_TMP/installed.png" -crop "${dw}x${dh}+${dx}+${dy}" +repage -threshold 1% \
    -format '%[fx:int(mean*w*h)]' info:)
[ "$lit" -gt 500 ] || fail "the example was not drawn ($lit lit pixels)"
data="$HOME/.local/share/Curvana"
cmp -s "$data/vortadef.txt" "$prefix/share/curvana/vortadef.txt" ||
    fail "the definitions file was not copied into $data"
[ -f "$data/readme.txt" ] || fail "the user guide was not copied into $data"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
[ "$before" = "$(listing)" ] || fail "the program wrote into its prefix"
echo "the installed windows draw the example, keep their files in $data, write nothing in the prefix"
echo "3 passed, 0 failed"
