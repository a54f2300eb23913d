#!/usr/bin/env bash
# Fails when a source file under src includes a header of a layer it may not use: includes go
# downward only (docs/layers.md gives the order and why). Each finding names the file, the line
# and both layers. One awk pass over the tree: about 30 ms.
#   tools/check_layers.sh [ROOT]   (ROOT holds src/; default the repository)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
[[ -d "$root/src" ]] || { echo "check_layers: no src folder in $root" >&2; exit 2; }

# Each layer and the layers it may include besides itself. "engine*" stands for the host layer
# and all its parts. A folder that is not here is a finding too, so a new one is placed first.
table='
engine
engine/physics     engine
engine/render      engine engine/physics
engine/ui          engine
engine/anim        engine engine/physics engine/render engine/ui
platform/headless  engine*
platform/sdl       engine* platform/headless
platform/jni       engine*
platform/web       engine*
framework          engine*
services           engine* framework
game               engine* framework services
drawing            engine* framework services game
battle             engine* framework services game
ui                 engine* framework services game drawing battle
content            engine* framework services game drawing battle ui
app                engine* platform/headless platform/sdl platform/web framework services game drawing battle ui content
'

cd "$root/src"
files=$(find . -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | LC_ALL=C sort)
# The first input is the list of the tree's files, the others are the files themselves (their
# names have no spaces: they are this tree's own).
printf '%s\n' "$files" | awk -v table="$table" '
    function layer_of(path,    parts, n) {
        n = split(path, parts, "/")
        if (n == 1) return "app"  # main.cpp
        if ((parts[1] == "engine" || parts[1] == "platform") && n > 2) return parts[1] "/" parts[2]
        return parts[1]
    }
    BEGIN {
        split("engine engine/physics engine/render engine/ui engine/anim", engine, " ")
        n = split(table, rows, "\n")
        for (i = 1; i <= n; i++) {
            m = split(rows[i], words, /[ \t]+/)
            if (m == 0 || words[1] == "") continue
            known[words[1]] = 1
            for (j = 2; j <= m; j++) {
                if (words[j] == "engine*") {
                    for (k in engine) allowed[words[1], engine[k]] = 1
                } else if (words[j] != "") {
                    allowed[words[1], words[j]] = 1
                }
            }
        }
        bad = 0
    }
    FILENAME == "-" { exists[$0] = 1; next }
    FNR == 1 {
        from = layer_of(FILENAME)
        if (!(from in known)) {
            printf "%s: its folder, layer %s, has no place in the layer table\n", FILENAME, from
            bad = 1
        }
    }
    /^[ \t]*#[ \t]*include[ \t]*["<]/ {
        header = $0
        sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", header)
        sub(/[">].*$/, "", header)
        # Only headers of this tree: system and library headers belong to no layer.
        if (!(header in exists)) next
        to = layer_of(header)
        if (to != from && !((from, to) in allowed)) {
            printf "%s:%d: includes %s: layer %s may not use layer %s\n", FILENAME, FNR, header, from, to
            bad = 1
        }
    }
    END {
        if (bad) print "check_layers: includes go downward only (docs/layers.md)"
        exit bad
    }
    ' - $files
