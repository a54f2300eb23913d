#!/usr/bin/env bash
# tools/check_layers.sh over small trees: a clean one passes, and each kind of wrong include is
# rejected with its file, line and layers. Run by ctest.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check_layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
n=0

# A tree whose includes all go downward, with the things the check must let by: the layer's
# own headers, a part of the host layer using its core, system headers, a header that is not
# in the tree, and an include that is only a comment.
make_clean_tree() {
    local src="$1/src"
    mkdir -p "$src"/{engine/ui,game,drawing,battle,app}
    echo '#pragma once' > "$src/engine/vec.h"
    printf '#include "engine/vec.h"\n' > "$src/engine/ui/event.h"
    printf '#include <vector>\n#include "engine/ui/event.h"\n' > "$src/game/state.h"
    printf '#include "game/state.h"\n#include "SDL.h"\n#include "nowhere/else.h"\n' \
        > "$src/drawing/canvas.cpp"
    printf '#include "battle/stage.h"\n// #include "app/runner.h"\n' > "$src/battle/stage.cpp"
    echo '#pragma once' > "$src/battle/stage.h"
    printf '#include "drawing/canvas.h"\n#include "battle/stage.h"\n' > "$src/app/runner.cpp"
    echo '#pragma once' > "$src/drawing/canvas.h"
    printf '#include "app/runner.h"\n' > "$src/main.cpp"
    echo '#pragma once' > "$src/app/runner.h"
}

fail() {
    echo "FAILED: $1"
    failures=$((failures + 1))
}

tree="$scratch/clean"
make_clean_tree "$tree"
if ! output=$("$check" "$tree" 2>&1); then
    fail "a clean tree is rejected: $output"
fi

# Each case: the file added to a clean tree, its text, and the finding expected.
cases=(
    'engine/world.cpp|#include "game/state.h"|engine/world.cpp:1: includes game/state.h: layer engine may not use layer game'
    'drawing/line.cpp|#include "battle/stage.h"|drawing/line.cpp:1: includes battle/stage.h: layer drawing may not use layer battle'
    'engine/text.h|#include "engine/ui/event.h"|engine/text.h:1: includes engine/ui/event.h: layer engine may not use layer engine/ui'
    'drawing/pen.cpp|#include <battle/stage.h>|drawing/pen.cpp:1: includes battle/stage.h: layer drawing may not use layer battle'
    'game/rules.cpp|  #  include "drawing/canvas.h"|game/rules.cpp:1: includes drawing/canvas.h: layer game may not use layer drawing'
    'platform/sdl/window.cpp|#include "app/runner.h"|platform/sdl/window.cpp:1: includes app/runner.h: layer platform/sdl may not use layer app'
    'tools/helper.cpp|#include "engine/vec.h"|tools/helper.cpp: its folder, layer tools, has no place in the layer table'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file text expected <<< "$entry"
    tree="$scratch/case$((++n))"
    make_clean_tree "$tree"
    mkdir -p "$(dirname "$tree/src/$file")"
    printf '#pragma once\n%s\n' "$text" > "$tree/src/$file"
    expected="${expected/:1:/:2:}"  # after the pragma line
    if output=$("$check" "$tree" 2>&1); then
        fail "$file ($text) passes"
    elif ! grep -qxF "$expected" <<< "$output"; then
        fail "$file ($text): expected '$expected', got: $output"
    fi
done

# Every finding is reported, not only the first.
tree="$scratch/two"
make_clean_tree "$tree"
printf '#include "app/runner.h"\n' > "$tree/src/engine/a.cpp"
printf '#include "app/runner.h"\n' > "$tree/src/game/b.cpp"
output=$("$check" "$tree" 2>&1)
[[ $(grep -c 'may not use' <<< "$output") == 2 ]] || fail "two findings, got: $output"

# A folder without src/ is a usage error, not a pass.
"$check" "$scratch/nothing-here" > /dev/null 2>&1
[[ $? == 2 ]] || fail "a root without src/ does not exit 2"

((failures == 0)) && echo "check_layers: all cases pass"
exit $((failures > 0))
