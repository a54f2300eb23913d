#!/usr/bin/env bash
# The soak: the player bot plays 1,000 levels in one headless game; the memory after the last
# level (resident set and heap in use) must be within 10 % of the memory after level 100.
# Builds the debug preset (no sanitizer: its quarantine grows the resident set on purpose)
# unless given a build folder that holds inkbrawl_tests.
#   tools/soak/run.sh [--levels N] [--early M] [--build DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
levels=1000
early=100
build=""
while (($#)); do
    case "$1" in
        --levels) levels="$2"; shift 2 ;;
        --early) early="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        *) echo "soak: unknown option $1" >&2; exit 2 ;;
    esac
done
if [[ -z "$build" ]]; then
    ./tools/setup.sh --tests
    cmake --preset debug >/dev/null
    cmake --build --preset debug -j "$(nproc)"
    build=build/debug
fi
INKBRAWL_SOAK_LEVELS="$levels" INKBRAWL_SOAK_EARLY="$early" \
    "$build/inkbrawl_tests" --gtest_filter='Soak.*'
