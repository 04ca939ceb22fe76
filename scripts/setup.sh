#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Curvana needs.
# Idempotent and quiet: when everything is there it only checks and returns.
set -euo pipefail

packages=(
    build-essential g++ cmake ninja-build pkg-config
    qt6-base-dev libgl-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libhwy-dev
    clang libclang-rt-14-dev
    xvfb xauth xdotool x11-apps x11-utils imagemagick openbox
    fonts-dejavu-core fonts-liberation xdg-utils
    # The PNG writer (libpng); installing and packaging: cpack's library dependencies, the
    # desktop entry, metadata and file type checks, starting the program from its desktop entry.
    dpkg-dev file desktop-file-utils appstream shared-mime-info libglib2.0-bin libpng-dev
    # SVG pictures read back in the tests; timing whole renders; the windows under memcheck.
    librsvg2-bin hyperfine valgrind
    # The web page: the core compiled to WebAssembly (emscripten runs its JavaScript tools
    # with node and acorn), and the browser that its test drives over the DevTools protocol.
    emscripten node-acorn chromium
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
