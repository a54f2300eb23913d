#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/render/line_mesh.h"

namespace {

// A wobbly 300-point stroke about as long as a traced outline, 5 units between points.
std::vector<engine::Vec3> Stroke(int count) {
    std::vector<engine::Vec3> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 0.021f;
        const float r = 200.0f + 25.0f * std::sin(static_cast<float>(i) * 0.37f);
        points.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    return points;
}

void RebuildStrokeMesh(benchmark::State& state) {
    const std::vector<engine::Vec3> points = Stroke(static_cast<int>(state.range(0)));
    engine::LineMesh mesh;
    for (auto _ : state) {
        engine::BuildLineMesh(points, 10.0f, 10.0f, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(mesh.triangleCount());
}

BENCHMARK(RebuildStrokeMesh)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
