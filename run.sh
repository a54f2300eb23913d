#!/usr/bin/env bash
# Sets up, builds and runs the game; arguments pass through to inkbrawl, and relative paths in
# them mean the folder it was started from.
# `./run.sh web [PORT]` builds the browser page instead and serves it on http://127.0.0.1:8080/
# (build/web/page is the folder to put on a host).
set -euo pipefail
repo=$(cd "$(dirname "$0")" && pwd)
if [[ "${1:-}" == web ]]; then
    cd "$repo"
    port="${2:-8080}"
    # A port that cannot serve is said in one line before minutes of building.
    if command -v node >/dev/null; then node tools/web/serve.mjs --check-port "$port"; fi
    ./tools/web/setup.sh
    prefix=$(./tools/web/build_libs.sh)
    INKBRAWL_WEB_PREFIX="$prefix" cmake --preset web >/dev/null
    cmake --build --preset web -j "$(nproc)"
    exec node tools/web/serve.mjs build/web/page "$port"
fi
(
    cd "$repo"
    ./tools/setup.sh
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(nproc)" --target inkbrawl
)
exec "$repo/build/release/inkbrawl" "$@"
