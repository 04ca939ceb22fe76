#!/usr/bin/env bash
# The web page in headless Chromium against the render mode (tests/web/browser_test.py):
#   bash tests/web/browser_test.sh build/bin/curvana
# Builds the page first (web/build.sh, into CURVANA_WEB_BUILD, default build-web). Exits 77
# (skipped, with the reason) only when emscripten or Chromium is not installed; scripts/setup.sh
# installs both, so CI runs it.
set -euo pipefail
curvana=$(realpath "$1")
cd "$(dirname "$0")/../.."
missing=()
command -v em++ >/dev/null || missing+=(emscripten)
command -v chromium >/dev/null || missing+=(chromium)
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIPPED: the web page's browser test needs ${missing[*]} (bash scripts/setup.sh installs it)"
    exit 77
fi
build=${CURVANA_WEB_BUILD:-$PWD/build-web}
CURVANA_WEB_BUILD=$build bash web/build.sh "$build/site"
# Debian's python3 beside any other on the path: the test needs only its standard library.
python=$(command -v /usr/bin/python3 || command -v python3)
# The speed figure is reported, not checked (timings belong to benchmarks); by hand,
# CURVANA_WEB_SPEED_LIMIT=3 fails the run beyond three times the native render's time.
exec "$python" tests/web/browser_test.py --site "$build/site" --curvana "$curvana" \
    --speed-limit "${CURVANA_WEB_SPEED_LIMIT:-0}" \
    ${CURVANA_WEB_SCREENSHOT:+--screenshot "$CURVANA_WEB_SCREENSHOT"}
