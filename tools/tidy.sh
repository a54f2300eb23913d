#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) over the desktop sources in src, with the
# compile commands of a configured build (default build/asan); any finding fails the run.
# The browser's back end and the page's runner are left out: they need Emscripten's headers.
#   tools/tidy.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/asan}"
./tools/setup.sh --checks
[[ -f "$build/compile_commands.json" ]] || { echo "tidy: no $build/compile_commands.json; configure it first (cmake --preset asan)" >&2; exit 2; }
# g++'s own warning options mean nothing to clang: let it pass them by.
git ls-files -z 'src/*.cpp' | grep -zvE '^src/(platform/web/|app/web_)' |
    xargs -0 -n 8 -P "$(nproc)" clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option
