#!/usr/bin/env bash
# Sets up, builds the release benchmarks and runs every bench program in bench/ (the start-up
# one under a virtual display), then prints the figures as a table. --json FILE also writes
# the headline figures there.
set -euo pipefail
cd "$(dirname "$0")"

json=""
while (($#)); do
    case "$1" in
        --json) json="${2:?--json needs a file}"; shift 2 ;;
        *) echo "bench: unknown option $1" >&2; exit 2 ;;
    esac
done

./tools/setup.sh --window --bench
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DINKBRAWL_BENCH=ON -DINKBRAWL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
c++ -std=c++20 -O1 -o "$build/bench_report" bench/report/bench_report.cpp

results="$build/results"
rm -rf "$results"
mkdir -p "$results"
for source in bench/*.cpp; do
    name=$(basename "$source" .cpp)
    out=(--benchmark_out="$results/$name.json" --benchmark_out_format=json)
    echo "== $name"
    if [[ $name == startup_bench ]]; then
        # Starts the game itself, windowed and headless; it repeats its own runs.
        xvfb-run -a -s "-screen 0 1024x1400x24" "$build/$name" "${out[@]}"
    elif [[ $name == accelerated_bench ]]; then
        # OpenGL on Mesa's software rasterizer in a window of a virtual display.
        xvfb-run -a -s "-screen 0 1024x1400x24" env SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl \
            "$build/$name" "${out[@]}"
    elif [[ $name == render_bench ]]; then
        # The game's frames and their floors in random order, so that a slow spell of this
        # machine falls on both alike.
        "$build/$name" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
            --benchmark_report_aggregates_only=true "${out[@]}"
    else
        "$build/$name" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "${out[@]}"
    fi
done

echo
report=("$build/bench_report")
[[ -n $json ]] && report+=(--json "$json")
"${report[@]}" "$results"/*.json
