#!/usr/bin/env bash
# The windowed game, on a real X server (Xvfb), when the window system takes its window away:
# the window destroyed by another program (xdotool windowclose), the game's connection cut
# (xkill), the server itself ended; each bare and under a window manager (openbox, when it is
# installed). Every case must save (prefs.json written), say why in its log, and exit with 0.
#   tools/window/outside_close.sh [build folder]
# Needs xvfb, xdotool, x11-apps (xkill); openbox for the managed cases
# (./tools/setup.sh --window-checks installs them).
set -uo pipefail
build=${1:-build/debug}
game=$(cd "$build" && pwd)/inkbrawl
for tool in Xvfb xdotool xkill; do
    command -v "$tool" >/dev/null || { echo "outside_close: $tool is missing" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# One case: $1 how the window goes, $2 "bare" or "openbox".
run_case() {
    local how=$1 wm=$2 display=:$((90 + RANDOM % 100)) data xvfb wmpid pid window code
    data=$(mktemp -d -p "$scratch")
    Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    wmpid=
    if [[ $wm == openbox ]]; then
        DISPLAY=$display openbox >/dev/null 2>&1 &
        wmpid=$!
        sleep 1
    fi
    DISPLAY=$display SDL_AUDIODRIVER=dummy timeout 60 "$game" --data-dir "$data" --seconds 30 \
        >"$data/console.txt" 2>&1 &
    pid=$!
    sleep 4
    window=$(DISPLAY=$display xdotool search --name '^inkbrawl$' | head -1)
    case $how in
        windowclose) DISPLAY=$display xdotool windowclose "$window" ;;
        xkill) DISPLAY=$display xkill -id "$window" >/dev/null ;;
        server) kill "$xvfb" ;;
    esac
    wait "$pid"
    code=$?
    [[ -n $wmpid ]] && kill "$wmpid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    local verdict=ok
    if [[ $code -ne 0 || ! -f $data/prefs.json ]] ||
        ! grep -q "from outside\|connection to the display was lost" "$data/inkbrawl.log"; then
        verdict=FAILED
        failed=1
    fi
    printf '%-12s %-8s exit %-3s saved %-3s %s | %s\n' "$how" "$wm" "$code" \
        "$([[ -f $data/prefs.json ]] && echo yes || echo no)" "$verdict" \
        "$(grep -h "from outside\|display was lost" "$data/inkbrawl.log" | head -1)"
}

managers=(bare)
command -v openbox >/dev/null && managers+=(openbox)
for wm in "${managers[@]}"; do
    for how in windowclose xkill server; do
        run_case "$how" "$wm"
    done
done
exit $failed
