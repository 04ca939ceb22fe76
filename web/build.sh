#!/usr/bin/env bash
# Builds the web page: the core compiled to WebAssembly with Debian's emscripten (nothing is
# downloaded), and the static page beside it, into one folder (default build-web/site):
#
#   bash web/build.sh [SITE_FOLDER]
#   cd build-web/site && python3 -m http.server 8000     # then open http://localhost:8000
#
# The objects are kept in build-web/ so a second build compiles only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${CURVANA_WEB_BUILD:-$root/build-web}
site=${1:-$build/site}

if ! command -v emcmake >/dev/null || ! command -v em++ >/dev/null; then
    echo "web/build.sh: emscripten is not installed (bash scripts/setup.sh installs it)" >&2
    exit 1
fi
# Emscripten's tools run on node and need acorn; Debian's node modules are found here also
# when the node on the path is not Debian's.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
# Its cache (the compiled C and C++ libraries) where this user may write, when the system's is
# not writable.
if [ ! -w "$(dirname "$(command -v em++)")/../share/emscripten/cache" ] && [ -z "${EM_CACHE:-}" ]; then
    export EM_CACHE=$build/em-cache
fi

jobs=${CURVANA_WEB_JOBS:-2}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
mkdir -p "$build"
emcmake cmake -S web -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "$jobs"

# The page: its files, the engine, and the examples with their list.
mkdir -p "$site/examples"
cp web/page/index.html web/page/curvana.css web/page/curvana.js "$site/"
cp "$build/curvana_engine.js" "$build/curvana_engine.wasm" "$site/"
rm -f "$site"/examples/*.PAR
cp examples/*.PAR "$site/examples/"
(cd examples && ls -1 *.PAR) | python3 -c 'import json, sys; print(json.dumps([l.strip() for l in sys.stdin if l.strip()]))' \
    >"$site/examples/examples.json"
echo "web/build.sh: the page is in $site ($(cat "$build/simd-targets.txt" | tr -s ' \n' ' '))"
