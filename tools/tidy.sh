#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) over the sources in src, with the compile
# commands of a configured desktop build (default build/asan), then over the sources only the
# browser build compiles (its back ends and the page's runner) with the web build's compile
# commands (default build/web, which it configures) and Emscripten's own target,
# sysroot and defines, which em++ adds by itself and clang-tidy does not. Any finding fails
# the run.
#   tools/tidy.sh [BUILD_DIR [WEB_BUILD_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/asan}"
web="${2:-build/web}"
./tools/setup.sh --checks
[[ -f "$build/compile_commands.json" ]] || { echo "tidy: no $build/compile_commands.json; configure it first (cmake --preset asan)" >&2; exit 2; }
if [[ "$web" == build/web ]]; then
    # Configured anew each time (a few seconds), so its commands name today's sources.
    ./tools/web/setup.sh
    INKBRAWL_WEB_PREFIX="$(./tools/web/build_libs.sh)" cmake --preset web >/dev/null
fi
[[ -f "$web/compile_commands.json" ]] || { echo "tidy: no $web/compile_commands.json; configure it first (cmake --preset web)" >&2; exit 2; }

# The sources a build's compile commands name.
compiled() { grep -qF "\"file\": \"$PWD/$2\"" "$1/compile_commands.json"; }
desktop=() browser=() neither=()
while IFS= read -r -d '' f; do
    if compiled "$build" "$f"; then
        desktop+=("$f")
    elif compiled "$web" "$f"; then
        browser+=("$f")
    else
        neither+=("$f")
    fi
done < <(git ls-files -z 'src/*.cpp')
[[ ${#neither[@]} -eq 0 ]] || { echo "tidy: neither $build nor $web compiles ${neither[*]}" >&2; exit 2; }
[[ ${#browser[@]} -gt 0 ]] || { echo "tidy: $web compiles no source that $build does not" >&2; exit 2; }
echo "tidy: ${#desktop[@]} sources with $build's commands, ${#browser[@]} with $web's: ${browser[*]}"

# g++'s own warning options mean nothing to clang: let it pass them by.
common=(--quiet --extra-arg=-Wno-unknown-warning-option)
printf '%s\0' "${desktop[@]}" | xargs -0 -n 8 -P "$(nproc)" clang-tidy -p "$build" "${common[@]}"
emscripten=()
for flag in $(em++ --cflags); do emscripten+=("--extra-arg=$flag"); done
printf '%s\0' "${browser[@]}" |
    xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$web" "${common[@]}" "${emscripten[@]}"
