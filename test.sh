#!/usr/bin/env bash
# Sets up, builds and runs the tests. Preset: asan (default) or debug; `web` builds the browser
# page and plays it on a phone in headless Chromium (tests/web).
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-asan}"
if [[ "$preset" == web ]]; then
    ./tools/web/setup.sh --browser
    prefix=$(./tools/web/build_libs.sh)
    INKBRAWL_WEB_PREFIX="$prefix" cmake --preset web >/dev/null
    cmake --build --preset web -j "$(nproc)"
    node --no-experimental-fetch build/web/inkbrawl_web_units.js
    cd tests/web
    npm ci --no-audit --no-fund --loglevel=error
    # The browsers run in a network namespace with only loopback: nothing they try leaves.
    isolate=(unshare -n)
    [[ $(id -u) -eq 0 ]] || isolate=(unshare -rn)
    exec "${isolate[@]}" sh -c 'ip link set lo up && INKBRAWL_WEB_ISOLATED=1 exec node --test --test-concurrency=1'
fi
./tools/setup.sh --tests
jobs=$(nproc)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
