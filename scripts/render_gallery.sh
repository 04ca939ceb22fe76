#!/usr/bin/env bash
# Renders every figure of examples/ into docs/gallery/<name>.png, 400 x 400 pixels, with the
# render mode. The program is build/bin/curvana (built when missing) or the one given.
#   bash scripts/render_gallery.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bin/curvana}
if [ ! -x "$program" ]; then
    bash scripts/setup.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build --target curvana
fi
mkdir -p docs/gallery
for figure in examples/*.PAR; do
    name=$(basename "$figure" .PAR)
    # A series figure asks to clear Auto Clean; the render answers Yes and says so.
    "$program" --render "$figure" --output "docs/gallery/$name.png" --size 400x400
    echo "docs/gallery/$name.png"
done
