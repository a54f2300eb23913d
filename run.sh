#!/usr/bin/env bash
# Sets up, builds and runs the game; arguments pass through to inkbrawl.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target inkbrawl
exec ./build/release/inkbrawl "$@"
