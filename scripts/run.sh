#!/usr/bin/env bash
# Installs what is missing, builds Curvana and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target curvana
exec build/bin/curvana "$@"
