#!/usr/bin/env bash
# The long monkey: random input over every screen and dialog on all 16 starts (4 platforms x
# 2 SDK answers x test switch off/on), then, with --answers, the SDK answer fuzzer. A run is
# cut into episodes; each is a fresh game in a process of its own with the seed S+k, so a
# fault replays from its seed alone. Builds the asan preset unless given --build.
#
#   tools/monkey/run.sh [--events N] [--episode E] [--seed S] [--only START] [--jobs J]
#                       [--answers N] [--replayable] [--out DIR] [--build DIR]
#
#   --events N     events in all (default 1000000), spread over the starts
#   --episode E    events per episode (default 20000)
#   --seed S       seed of the first episode (default: from the clock; printed)
#   --only START   one start, e.g. HMS_fail_switch (default: all 16 by turns)
#   --jobs J       episodes at a time (default: the number of cores)
#   --answers N    also fuzz N SDK answers per platform (default 0: no fuzzing)
#   --replayable   only events a replay file carries today (points on the canvas, no
#                  "ac back"), so the replay alone reproduces a fault with `inkbrawl --replay`
#   --out DIR      where episode logs and the replays of faults stay (default monkey-out)
#   --build DIR    a build folder that holds inkbrawl_tests
#
# Again, one episode: tools/monkey/run.sh --only START --seed S --events N --episode N
set -euo pipefail
cd "$(dirname "$0")/../.."

events=1000000
episode=20000
seed=""
only=""
jobs=$(nproc)
answers=0
replayable=0
out=monkey-out
build=""
while (($#)); do
    case "$1" in
        --events) events="$2"; shift 2 ;;
        --episode) episode="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --only) only="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --answers) answers="$2"; shift 2 ;;
        --replayable) replayable=1; shift ;;
        --out) out="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        *) echo "monkey: unknown option $1" >&2; exit 2 ;;
    esac
done
for n in "$events" "$episode" "$jobs" "$answers"; do
    [[ "$n" =~ ^[0-9]+$ ]] || { echo "monkey: not a whole number: $n" >&2; exit 2; }
done
((episode > 0 && jobs > 0)) || { echo "monkey: --episode and --jobs must be above 0" >&2; exit 2; }
seed="${seed:-$(date +%s)}"
[[ "$seed" =~ ^[0-9]+$ ]] || { echo "monkey: not a whole number: $seed" >&2; exit 2; }

if [[ -z "$build" ]]; then
    ./tools/setup.sh --tests
    cmake --preset asan >/dev/null
    cmake --build --preset asan -j "$(nproc)"
    build=build/asan
fi
tests="$(realpath "$build/inkbrawl_tests")"
mkdir -p "$out"
out="$(realpath "$out")"

starts=()
for platform in NoAD GooglePlay AppStore HMS; do
    for answer in success fail; do
        starts+=("${platform}_${answer}" "${platform}_${answer}_switch")
    done
done
if [[ -n "$only" ]]; then
    printf '%s\n' "${starts[@]}" | grep -qx -- "$only" || {
        echo "monkey: no start named $only (one of: ${starts[*]})" >&2; exit 2; }
    starts=("$only")
fi

echo "monkey: $events events from seed $seed, episodes of $episode, $jobs at a time," \
     "output in $out"
# One line per episode: start seed events.
plan="$out/plan.txt"
: > "$plan"
k=0
for ((left = events; left > 0; left -= episode, ++k)); do
    n=$((left < episode ? left : episode))
    echo "${starts[k % ${#starts[@]}]} $((seed + k)) $n" >> "$plan"
done

# One episode: its log is kept only when it found something.
run_episode() {
    local start="$1" s="$2" n="$3"
    local log="$OUT/$start-seed$s.log"
    if INKBRAWL_MONKEY_SEED="$s" INKBRAWL_MONKEY_EVENTS="$n" INKBRAWL_MONKEY_DIR="$OUT" \
        INKBRAWL_MONKEY_REPLAYABLE="$REPLAYABLE" \
        "$TESTS" --gtest_filter="EveryStart/MonkeyStorm.FindsNoFault/$start" > "$log" 2>&1; then
        grep -a -o "[0-9]* events over [0-9]* frames" "$log" | head -1 | sed "s/^/ok $start $s /"
        rm -f "$log"
    else
        echo "FAULT $start seed $s ($n events): $log, replay $OUT/$start-seed$s.replay;" \
             "again: tools/monkey/run.sh --only $start --seed $s --events $n --episode $n"
    fi
}
export -f run_episode
export OUT="$out" TESTS="$tests" REPLAYABLE="$replayable"
results="$out/results.txt"
xargs -P "$jobs" -L 1 bash -c 'run_episode "$@"' _ < "$plan" | tee "$results" |
    grep --line-buffered -v '^ok ' || true

sent=$(awk '$1 == "ok" { n += $4 } END { print n + 0 }' "$results")
faults=$(grep -c '^FAULT' "$results" || true)
echo "monkey: $sent events in $(grep -c '^ok' "$results" || true) clean episodes, $faults with a fault"

status=0
((faults == 0)) || status=1
if ((answers > 0)); then
    echo "answer fuzz: $answers answers per platform from seed $seed"
    for platform in NoAD GooglePlay AppStore HMS; do
        log="$out/answers-$platform-seed$seed.log"
        (INKBRAWL_FUZZ_ANSWERS="$answers" INKBRAWL_FUZZ_SEED="$seed" \
            "$tests" --gtest_filter="EveryPlatform/AnswerFuzz.*/$platform" > "$log" 2>&1 &&
            echo "ok $platform $(grep -a '^answer fuzz:' "$log")" && rm -f "$log" ||
            echo "FAULT answer fuzz on $platform, seed $seed: $log") &
    done > "$out/answers.txt"
    wait
    cat "$out/answers.txt"
    ! grep -q '^FAULT' "$out/answers.txt" || status=1
fi
exit "$status"
