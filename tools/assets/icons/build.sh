#!/usr/bin/env bash
# Regenerates the creature icons, the outline table source and the creature fighting visuals
# from the pinned inputs, checks the outlines against the pictures and writes contact sheets.
# Set INKBRAWL_BIN to a built game to check the table it compiled in as well.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
py=/usr/bin/python3
out="$here/../out"
icons="$root/assets/Creature/Icon"

if [[ ! -f "$here/../node_modules/@iconify-json/fluent-emoji-flat/icons.json" ]]; then
    (cd "$here/.." && npm ci --no-audit --no-fund)
fi
mkdir -p "$out" "$icons"
echo '*' >"$out/.gitignore"

cd "$here"
rm -f "$icons"/*.png
"$py" render.py "$icons"
"$py" trace.py "$icons" "$out/outlines.json"
"$py" gen_cpp.py "$out/outlines.json" "$icons" "$root/src"
if command -v clang-format >/dev/null; then
    clang-format -i --style=file:"$root/.clang-format" \
        "$root"/src/game/icon_outline_data.{h,cpp} "$root"/src/content/creature_visual_data.{h,cpp}
fi
"$py" check.py "$out/outlines.json" "$icons" "$out"

if [[ -n "${INKBRAWL_BIN:-}" ]]; then
    "$INKBRAWL_BIN" --dump-outlines "$out/compiled_outlines.json"
    "$py" check.py "$out/compiled_outlines.json" "$icons" "$out/compiled"
fi
