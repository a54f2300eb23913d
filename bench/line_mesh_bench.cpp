#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/line_mesh.h"
#include "engine/render/line_renderer.h"
#include "engine/render/world_renderer.h"
#include "engine/render_device.h"
#include "engine/world.h"
#include "platform/sdl/sdl_render_device.h"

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

// One whole frame of a drawing canvas, drawn by the software renderer at 750 x 1334: strokes
// in a line frame seen by a perspective camera. range(0) strokes of 300 points; with
// range(1) set, one point of the last stroke moves every frame, as while the player draws.
void BM_StrokesFrame(benchmark::State& state) {
    const std::unique_ptr<engine::SdlRenderDevice> device = engine::SdlRenderDevice::Offscreen();
    engine::World world(engine::Services{.renderer = device.get()});
    engine::SceneObject& cameraObject = world.CreateObject("DrawCamera");
    cameraObject.SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>();
    engine::SceneObject& frame = world.CreateObject("LineParent");
    frame.SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::LineRenderer* last = nullptr;
    for (int i = 0; i < state.range(0); ++i) {
        auto& line = world.CreateObject("Line", &frame).AddComponent<engine::LineRenderer>();
        line.useWorldSpace = false;
        line.color = engine::Color::Black();
        line.SetPositions(Stroke(300));
        last = &line;
    }
    float wobble = 0;
    for (auto _ : state) {
        if (state.range(1) != 0) {
            wobble = wobble > 3 ? 0 : wobble + 1;
            last->SetPosition(299, {200, wobble, 0});
        }
        device->Clear(engine::Color::White());
        engine::RenderWorld(world, *device);
        device->Present();
    }
}

BENCHMARK(BM_StrokesFrame)
    ->ArgNames({"strokes", "moving"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({5, 0})
    ->Args({5, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
