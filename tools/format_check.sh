#!/usr/bin/env bash
# Fails when a tracked C++ file is not as clang-format (the repository's .clang-format) writes
# it, naming the file and the line. `clang-format -i FILE` mends it.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh --checks
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
