#!/usr/bin/env bash
# Installs what is missing, builds Curvana twice and runs every test:
#   1. the unit tests under AddressSanitizer + UndefinedBehaviorSanitizer, warnings as errors;
#   2. the release build (program, benchmarks), its Debian package installed and removed again
#      (scripts/package_check.sh, as root), and all tests, the end-to-end ones included.
# CTest's summary of the second run closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCURVANA_SANITIZE=ON -DCURVANA_WERROR=ON -DCURVANA_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan -j "$jobs" --output-on-failure -E '^e2e\.'

# The file readers under libFuzzer, a minute each.
bash scripts/fuzz.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURVANA_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
# The Debian package: built, installed, run from its desktop entry, removed (needs root).
if [ "$(id -u)" -eq 0 ]; then bash scripts/package_check.sh build; fi
ctest --test-dir build -j "$jobs" --output-on-failure
