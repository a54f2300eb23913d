#!/usr/bin/env bash
# Processor use of the windowed game on a real X window (Xvfb), in cores, over 10 s each:
# while it has the focus, while another window has it, minimised (under openbox, when it is
# installed) and focused again. Prints one line per run and the medians.
#   tools/window/idle_cpu.sh [build folder] [runs]
# Needs xvfb, xdotool and x11-apps (xlogo); openbox for the minimised case
# (./tools/setup.sh --window-checks installs them).
set -euo pipefail
build=${1:-build/debug}
runs=${2:-5}
game=$(cd "$build" && pwd)/inkbrawl
for tool in Xvfb xdotool xlogo; do
    command -v "$tool" >/dev/null || { echo "idle_cpu: $tool is missing" >&2; exit 1; }
done
hz=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Cores used by process $1 over $2 seconds.
cores() {
    local a b
    a=$(ticks "$1"); sleep "$2"; b=$(ticks "$1")
    awk -v a="$a" -v b="$b" -v s="$2" -v hz="$hz" 'BEGIN {printf "%.3f", (b - a) / hz / s}'
}
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
scratch=$(mktemp -d)
trap 'kill $wm $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
export DISPLAY=$display
sleep 1
wm=
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
fi
xlogo -geometry 100x100+0+0 &
logo=$!
focused=() unfocused=() minimised=() again=()
for ((i = 1; i <= runs; i++)); do
    data=$(mktemp -d -p "$scratch")
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" --seconds 60 >"$data/console.txt" 2>&1 &
    pid=$!
    sleep 5  # past the loading screen, on the draw screen
    window=$(xdotool search --sync --pid "$pid" --name '^inkbrawl$' | head -1)
    xdotool windowfocus --sync "$window"
    f=$(cores "$pid" 10)
    xdotool windowfocus --sync "$(xdotool search --sync --class xlogo | head -1)"
    sleep 1
    u=$(cores "$pid" 10)
    m=-
    if [[ -n $wm ]]; then
        xdotool windowminimize --sync "$window"
        sleep 1
        m=$(cores "$pid" 10)
        xdotool windowmap --sync "$window"
    fi
    xdotool windowfocus --sync "$window"
    sleep 1
    a=$(cores "$pid" 10)
    kill -TERM "$pid"; wait "$pid" || true
    echo "run $i: focused $f, unfocused $u, minimised $m, focused again $a cores"
    focused+=("$f") unfocused+=("$u") minimised+=("$m") again+=("$a")
done
kill $logo 2>/dev/null || true
med() { printf '%s\n' "$@" | median; }
echo "median: focused $(med "${focused[@]}"), unfocused $(med "${unfocused[@]}"), minimised $(med "${minimised[@]}"), focused again $(med "${again[@]}") cores"
