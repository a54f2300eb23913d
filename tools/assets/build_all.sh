#!/usr/bin/env bash
# Regenerates every asset and generated source from the pinned inputs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../setup.sh" --assets
(cd "$here" && npm ci --no-audit --no-fund)
"$here/icons/build.sh"
"$here/media/build.sh"
