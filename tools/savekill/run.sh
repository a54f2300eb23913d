#!/usr/bin/env bash
# The long save killer: kills the game N times (default 200) at random steps of its saves and
# N times at random moments, and after every kill checks that the next start finds a whole save
# holding everything saved before it; then two copies on one folder. Builds the asan preset
# unless given a build folder that holds inkbrawl_tests.
#   tools/savekill/run.sh [N] [BUILD_DIR]
# INKBRAWL_SAVEKILL_SEED=S repeats a run's choice of kill points (moments depend on timing).
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds="${1:-200}"
build="${2:-}"
if [[ -z "$build" ]]; then
    ./tools/setup.sh --tests
    cmake --preset asan >/dev/null
    cmake --build --preset asan -j "$(nproc)"
    build=build/asan
fi
seed="${INKBRAWL_SAVEKILL_SEED:-$(date +%s)}"
INKBRAWL_SAVEKILL_ROUNDS="$rounds" INKBRAWL_SAVEKILL_SEED="$seed" \
    "$build/inkbrawl_tests" --gtest_filter='SaveKiller.*'
