#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/draw_screen.h"
#include "drawing/shape_match.h"
#include "game/icon_outline_conf.h"

namespace {

// Heap bytes in use now, whoever asked for them (SDL's buffers too).
double HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// A whole frame of the draw screen, drawn and shown by the software renderer, in which the
// finger adds one point to a stroke of about range(0) points: the step (ticks, the canvas's
// ray, the new point) and the drawing. Every tenth point, off the clock, the stroke is cut
// back to its length and drawn, so the points are added to strokes of range(0) to
// range(0) + 9 points. bytesPerPoint: the heap the stroke's points hold, measured between
// a 30-point stroke and this one, both drawn.
void BM_StrokeFrame(benchmark::State& state) {
    DrawScreen screen;
    const int length = static_cast<int>(state.range(0));
    const std::vector<engine::Vec3> path = DrawScreen::Zigzag(length);
    constexpr int kFew = 30;
    screen.Trace({path.begin(), path.begin() + std::min(kFew, length)});
    screen.Draw();
    screen.Draw();
    const double few = HeapInUse();
    if (length > kFew) {
        for (int i = kFew; i < length; ++i) {
            screen.Queue(engine::PointerPhase::Move,
                         DrawScreen::ScreenOf(path[static_cast<std::size_t>(i)]));
            screen.Step();
        }
    }
    engine::LineRenderer* line = DrawScreen::stroke();
    if (!line || line->positionCount() != length) {
        state.SkipWithError("the stroke did not get its points");
        return;
    }
    screen.Draw();
    screen.Draw();
    if (length > kFew)
        state.counters["bytesPerPoint"] = (HeapInUse() - few) / (length - kFew);
    // Back and forth along a short line beyond the last point, far enough each time to add a
    // point.
    const engine::Vec3 last = path.back();
    int step = 0;
    int added = 0;
    const int builds0 = line->meshBuilds();
    for (auto _ : state) {
        const float y = (step % 2 == 0 ? 14.0f : -14.0f) + static_cast<float>(step) * 0.5f;
        screen.Queue(engine::PointerPhase::Move,
                     DrawScreen::ScreenOf(last + engine::Vec3{0, y, 0}));
        screen.Step();
        screen.Draw();
        if (++step == 10) {
            state.PauseTiming();
            added += line->positionCount() - length;
            line->SetPositionCount(length);
            // Twice: a stroke that changed other than at its end is drawn whole once, then
            // kept again.
            screen.Draw();
            screen.Draw();
            step = 0;
            state.ResumeTiming();
        }
    }
    added += line->positionCount() - length;
    state.counters["wholeBuilds"] =
        benchmark::Counter(line->meshBuilds() - builds0, benchmark::Counter::kAvgIterations);
    state.counters["addedPerFrame"] =
        benchmark::Counter(static_cast<double>(added), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StrokeFrame)
    ->ArgName("points")
    ->Arg(30)
    ->Arg(300)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// A whole frame of the draw screen with a finished stroke of range(0) points and nothing
// happening, drawn and shown by the software renderer.
void BM_StrokeStillFrame(benchmark::State& state) {
    DrawScreen screen;
    const std::vector<engine::Vec3> path = DrawScreen::Zigzag(static_cast<int>(state.range(0)));
    screen.Trace(path);
    screen.Queue(engine::PointerPhase::Up, DrawScreen::ScreenOf(path.back()));
    screen.Step();
    screen.Draw();
    for (auto _ : state) {
        screen.Step();
        screen.Draw();
    }
}
BENCHMARK(BM_StrokeStillFrame)
    ->ArgName("points")
    ->Arg(30)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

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
