#!/usr/bin/env bash
# Writes headless screenshots of the fight's telling moments into OUT (default battle-shots/):
# the summon puff, the stand-off, a landed hit, a creature falling off the edge, and a
# boss level on a backdrop. Usage: battle_shots.sh [path/to/inkbrawl] [OUT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../../build/release/inkbrawl}
out=${2:-battle-shots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$game" --dump-outlines "$work/outlines.json" >/dev/null
"$game" --headless --seconds 3 --data-dir "$work/first" --dump-state "$work/state.json" >/dev/null
python3 "$here/trace_outline.py" "$work/outlines.json" "$work/state.json" Pig "$work/pig.replay"
python3 "$here/trace_outline.py" "$work/outlines.json" "$work/state.json" Pig "$work/scribble.replay" --scribble
# Fight is pressed at 5.4 s; the controls show 6 s later: hold right, strike every 0.6 s.
fight() {
    cat "$1"
    echo "11.5 key right down"
    awk 'BEGIN { for (t = 11.5; t < 60; t += 0.6) printf "%.2f key space down\n%.2f key space up\n", t, t + 0.05 }'
}
fight "$work/pig.replay" > "$work/pig-fight.replay"
fight "$work/scribble.replay" > "$work/scribble-fight.replay"

shot() {  # name seconds replay [extra options]
    local name=$1 seconds=$2 replay=$3
    shift 3
    rm -rf "$work/data-$name"
    mkdir -p "$work/data-$name"
    if [[ $name == boss* ]]; then
        echo '{"coin": 100, "level": 5, "IsPayRemoveAd": 0}' > "$work/data-$name/prefs.json"
    fi
    "$game" --headless --seed 1 --seconds "$seconds" --data-dir "$work/data-$name" \
        --replay "$replay" --screenshot "$out/$name.png" "$@" >/dev/null
}
shot summon 6.2 "$work/pig-fight.replay"
shot standoff 7.4 "$work/pig-fight.replay"
shot hit 14.6 "$work/pig-fight.replay"
shot fall 20.0 "$work/pig-fight.replay"
shot boss-backdrop 8.0 "$work/scribble-fight.replay" --test-features
echo "screenshots in $out"
