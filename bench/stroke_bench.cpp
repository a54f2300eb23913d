#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/draw_screen.h"
#include "bench/null_device.h"
#include "drawing/shape_match.h"
#include "engine/render/world_renderer.h"
#include "game/icon_outline_conf.h"

namespace {

// One point added to a stroke of about range(0) points on the real draw screen: the frame in
// which the finger moves far enough (ticks, the canvas's ray, the new point) and the world
// drawn through a device that does nothing, so only our side of the drawing counts. Every
// tenth point, off the clock, the stroke is cut back to its length and drawn once, so the
// points are added to strokes of range(0) to range(0) + 9 points.
void BM_StrokeAddPoint(benchmark::State& state) {
    DrawScreen screen;
    NullDevice device;
    const int length = static_cast<int>(state.range(0));
    const std::vector<engine::Vec3> path = DrawScreen::Zigzag(length);
    screen.Trace(path);
    engine::LineRenderer* line = DrawScreen::stroke();
    if (!line || line->positionCount() != length) {
        state.SkipWithError("the stroke did not get its points");
        return;
    }
    engine::RenderWorld(screen.world(), device);
    // Back and forth along a short line beyond the last point, far enough each time to add a
    // point.
    const engine::Vec3 last = path.back();
    int step = 0;
    int added = 0;
    for (auto _ : state) {
        const float y = (step % 2 == 0 ? 14.0f : -14.0f) + static_cast<float>(step) * 0.5f;
        screen.Queue(engine::PointerPhase::Move,
                     DrawScreen::ScreenOf(last + engine::Vec3{0, y, 0}));
        screen.Step();
        engine::RenderWorld(screen.world(), device);
        if (++step == 10) {
            state.PauseTiming();
            added += line->positionCount() - length;
            line->SetPositionCount(length);
            engine::RenderWorld(screen.world(), device);
            step = 0;
            state.ResumeTiming();
        }
    }
    added += line->positionCount() - length;
    state.counters["addedPerFrame"] =
        benchmark::Counter(static_cast<double>(added), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StrokeAddPoint)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The world drawn through a device that does nothing, on the draw screen with a finished
// stroke of range(0) points: what a frame without a new point costs on our side of drawing.
void BM_StrokeStillFrame(benchmark::State& state) {
    DrawScreen screen;
    NullDevice device;
    screen.Trace(DrawScreen::Zigzag(static_cast<int>(state.range(0))));
    screen.Queue(engine::PointerPhase::Up, {375, 1200});
    screen.Step();
    engine::RenderWorld(screen.world(), device);
    for (auto _ : state)
        engine::RenderWorld(screen.world(), device);
}
BENCHMARK(BM_StrokeStillFrame)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Both scores of a 300-point drawing that follows the largest outline with a shaky hand.
void BM_ScoreDrawing300(benchmark::State& state) {
    const auto& list = IconOutlineConf::I().list();
    const auto largest = std::max_element(
        list.begin(), list.end(),
        [](const auto& a, const auto& b) { return a.path.size() < b.path.size(); });
    const std::vector<engine::Vec3>& outline = largest->path;
    std::vector<engine::Vec3> drawing;
    constexpr int kPoints = 300;
    for (int i = 0; i < kPoints; ++i) {
        const float at = static_cast<float>(i) * static_cast<float>(outline.size()) / kPoints;
        const auto k = static_cast<std::size_t>(at);
        const engine::Vec3 a = outline[k];
        const engine::Vec3 b = outline[(k + 1) % outline.size()];
        const float t = at - static_cast<float>(k);
        const float shake = 6.0f * std::sin(static_cast<float>(i) * 1.7f);
        drawing.push_back(a + (b - a) * t + engine::Vec3{shake, -shake, 0});
    }
    const std::vector<ShapeMatch::Stroke> strokes{drawing};
    constexpr float kTolerance = 40;  // the game's DrawLineCheckDistance
    float sum = 0;
    for (auto _ : state) {
        const ShapeMatch::Score c = ShapeMatch::Coverage(strokes, outline, kTolerance);
        const ShapeMatch::Score p = ShapeMatch::Precision(strokes, outline, kTolerance);
        sum += c.value + p.value;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["outlinePoints"] = static_cast<double>(outline.size());
}
BENCHMARK(BM_ScoreDrawing300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
