#!/usr/bin/env bash
# Sets up, builds and runs the game; arguments pass through to inkbrawl.
# `./run.sh web [PORT]` builds the browser page instead and serves it on http://127.0.0.1:8080/.
set -euo pipefail
cd "$(dirname "$0")"
if [[ "${1:-}" == web ]]; then
    ./tools/web/setup.sh
    prefix=$(./tools/web/build_libs.sh)
    INKBRAWL_WEB_PREFIX="$prefix" cmake --preset web >/dev/null
    cmake --build --preset web -j "$(nproc)"
    exec node tools/web/serve.mjs build/web "${2:-8080}"
fi
./tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target inkbrawl
exec ./build/release/inkbrawl "$@"
