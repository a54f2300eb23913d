#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer, address and undefined sanitizers) and runs each
# for SECONDS (default 10) over its corpus in fuzz/corpus. New inputs the run finds go to
# build/fuzz/work/<target> (the repository's corpus is left as it is; copy in the ones worth
# keeping), a failing input to build/fuzz/findings/<target>, and the run fails.
#
#   fuzz/run.sh                 every target, 10 s each (what CI runs)
#   fuzz/run.sh 3600            every target for an hour, three at a time, one job each
#   fuzz/run.sh 60 prefs_file   one target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(prefs_file window_state replay_lines pages_file sdk_answers sketchbook_file)
fi
./tools/setup.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# The save's target writes and syncs a file on every input: on a memory file system that costs
# next to nothing.
scratch=/dev/shm
[[ -d "$scratch" && -w "$scratch" ]] || scratch="${TMPDIR:-/tmp}"

run_one() {
    local target="$1" work="build/fuzz/work/$1" findings="build/fuzz/findings/$1"
    mkdir -p "$work" "$findings"
    # Output to a log of its own; its last lines say how far the run got.
    if TMPDIR="$scratch" "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target" \
        >"build/fuzz/$target.log" 2>&1; then
        echo "fuzz $target: $(grep -E '^#[0-9]+' "build/fuzz/$target.log" | tail -1)"
    else
        echo "fuzz $target: FAILED (build/fuzz/$target.log, input in $findings)"
        tail -40 "build/fuzz/$target.log"
        return 1
    fi
}

# Three at a time: a long run shares the machine with other work.
status=0
pids=()
for target in "${targets[@]}"; do
    run_one "$target" &
    pids+=($!)
    if ((${#pids[@]} == 3)); then
        wait "${pids[0]}" || status=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit "$status"
