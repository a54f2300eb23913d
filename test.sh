#!/usr/bin/env bash
# Sets up, builds and runs the tests. Preset: asan (default) or debug.
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-asan}"
./tools/setup.sh
jobs=$(nproc)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
