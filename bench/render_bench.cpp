#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_renderer.h"
#include "bench/bare_picture.h"
#include "bench/render_scenes.h"
#include "engine/log.h"

// The software renderer at 750 x 1334 drawing six frames of the game, each against a bare
// SDL program that draws the same picture the cheapest way SDL allows (BarePicture). Run
// side by side; the ratio ours / bare goes to standard error at the end. A bare picture that
// differs from the game's by more than 8 in any channel of any pixel fails the benchmark.
// Then whole boss-fight frames as the game runs them (steps, the world and the UI drawn),
// with their 99th percentile.
namespace {

// What the program allocates through operator new (SDL's own allocations aside): a frame
// that holds still should allocate nothing.
std::atomic<long long> allocations{0};

// A frame of the game, recorded once, with the bare program's copy of it.
struct Frame {
    std::unique_ptr<GameScene> scene;
    std::unique_ptr<BarePicture> bare;
    int ourDraws = 0;
    long differing = 0;  // channels that differ by more than the tolerance between the two
    int worst = 0;
};

constexpr int kTolerance = 8;
bool mismatched = false;

void CompareWith(Frame& f) {
    SDL_Surface* ours = f.scene->device().inner().surface();
    f.bare->Draw();
    const SDL_Surface* bare = f.bare->surface();
    for (int y = 0; y < ours->h; ++y) {
        const auto* a = static_cast<const std::uint8_t*>(ours->pixels) + y * ours->pitch;
        const auto* b = static_cast<const std::uint8_t*>(bare->pixels) + y * bare->pitch;
        for (int x = 0; x < ours->w * 4; ++x) {
            const int d = std::abs(a[x] - b[x]);
            f.worst = std::max(f.worst, d);
            f.differing += d > kTolerance ? 1 : 0;
        }
    }
}

// With INKBRAWL_BENCH_SHOTS set to a folder, both pictures of each frame are written there
// to be looked at.
void KeepPictures(Frame& f, const std::string& name) {
    const char* folder = std::getenv("INKBRAWL_BENCH_SHOTS");
    if (!folder)
        return;
    IMG_SavePNG(f.scene->device().inner().surface(),
                (std::string(folder) + "/" + name + "_ours.png").c_str());
    IMG_SavePNG(f.bare->surface(), (std::string(folder) + "/" + name + "_bare.png").c_str());
}

Frame Record(std::unique_ptr<GameScene> scene) {
    Frame f;
    f.scene = std::move(scene);
    RecordingDevice& device = f.scene->device();
    // The frame as the game shows it while it holds still (once a held size is made), as the
    // benchmark draws it.
    for (int i = 1; i < engine::SoftwarePictures::kAsksBeforeMaking; ++i) {
        app::RenderFrame(f.scene->world(), device);
        device.Present();
    }
    device.Record(true);
    app::RenderFrame(f.scene->world(), device);
    device.Present();
    device.Record(false);
    f.ourDraws = static_cast<int>(device.calls().size());
    f.bare = std::make_unique<BarePicture>(device.calls(), device);
    CompareWith(f);
    return f;
}

// The frame measured now (see FrameFor); emptied before the program ends.
std::map<std::string, Frame>& Frames() {
    static std::map<std::string, Frame> frames;
    return frames;
}

Frame& FrameFor(const std::string& name) {
    std::map<std::string, Frame>& frames = Frames();
    if (auto it = frames.find(name); it != frames.end())
        return it->second;
    // One game at a time: the game's singletons follow the newest session, and an older
    // session drawn after it would not draw the picture it recorded. A frame asked for again
    // later is played again.
    frames.clear();
    auto scene = std::make_unique<GameScene>();
    scene->StepTo(name);
    Frame& f = frames.emplace(name, Record(std::move(scene))).first->second;
    KeepPictures(f, name);
    return f;
}

bool Matches(benchmark::State& state, const Frame& f) {
    if (f.differing == 0)
        return true;
    state.SkipWithError(("the bare picture differs from the game's in " +
                         std::to_string(f.differing) + " channels, by up to " +
                         std::to_string(f.worst))
                            .c_str());
    mismatched = true;
    return false;
}

void Counters(benchmark::State& state, const Frame& f) {
    state.counters["bare_draws"] = f.bare->draws();
    state.counters["calls"] = f.ourDraws;
    state.counters["px_differing"] = static_cast<double>(f.differing);
    state.counters["worst_diff"] = f.worst;
}

void Ours(benchmark::State& state, const std::string& name) {
    Frame& f = FrameFor(name);
    if (!Matches(state, f))
        return;
    const long long allocatedBefore = allocations.load();
    for (auto _ : state) {
        app::RenderFrame(f.scene->world(), f.scene->device());
        f.scene->device().Present();
        benchmark::DoNotOptimize(f.scene->device().inner().surface()->pixels);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - allocatedBefore) /
                                         static_cast<double>(state.iterations());
    Counters(state, f);
}

void Bare(benchmark::State& state, const std::string& name) {
    Frame& f = FrameFor(name);
    if (!Matches(state, f))
        return;
    for (auto _ : state) {
        f.bare->Draw();
        benchmark::DoNotOptimize(f.bare->surface()->pixels);
    }
    Counters(state, f);
}

// Whole frames of a boss fight as the game runs them on the software renderer: a step of
// the world, the world and the UI drawn, the picture finished. The player pushes and lets go
// every second and a half; nobody falls. One iteration is 600 frames; the counters are the
// 50th, 90th and 99th percentiles of their times and the slowest.
void BM_FightFrames(benchmark::State& state) {
    GameScene scene;
    scene.ToBossFight();
    GameManager& gm = *GameManager::I;
    std::vector<double> ms;
    ms.reserve(600);
    long long allocated = 0;
    for (auto _ : state) {
        ms.clear();
        allocated = allocations.load();
        for (int i = 0; i < 600; ++i) {
            const auto start = std::chrono::steady_clock::now();
            gm.isDownBtnRight = (scene.world().time().frameCount / 90) % 2 == 0;
            scene.world().Step(app::GameSession::kFrameSeconds);
            app::RenderFrame(scene.world(), scene.device());
            scene.device().Present();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - allocated) / static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["max_ms"] = ms.back();
}

// Keeps the time of every run it reports, then reports it as the chosen reporter would.
template <class Base>
class Keeping : public Base {
  public:
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
        for (const auto& r : runs) {
            if (r.error_occurred)
                continue;
            const std::string name = r.run_name.str();
            if (r.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate) {
                if (r.aggregate_name == "median")
                    medians[name] = r.GetAdjustedRealTime();
            } else {
                singles[name].push_back(r.GetAdjustedRealTime());
            }
        }
        Base::ReportRuns(runs);
    }
    double TimeOf(const std::string& name) const {
        if (auto it = medians.find(name); it != medians.end())
            return it->second;
        auto it = singles.find(name);
        if (it == singles.end() || it->second.empty())
            return 0;
        std::vector<double> v = it->second;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, double> medians;
    std::map<std::string, std::vector<double>> singles;
};

template <class Reporter>
void RunAndCompare() {
    Keeping<Reporter> reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* frame : GameFrames::kNames) {
        const double ours = reporter.TimeOf(std::string("BM_Render/") + frame);
        const double bare = reporter.TimeOf(std::string("BM_Bare/") + frame);
        if (ours > 0 && bare > 0) {
            std::fprintf(stderr, "render ratio %-15s ours %.3f ms / bare %.3f ms = %.2f\n", frame,
                         ours, bare, ours / bare);
        }
    }
}

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// The compiler takes the free of what operator new gave for a mismatch once both are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    // The game's log would mix with the figures.
    engine::Log::SetSink([](std::string_view) {});
    for (const char* frame : GameFrames::kNames) {
        const std::string name(frame);
        benchmark::RegisterBenchmark((std::string("BM_Render/") + frame).c_str(),
                                     [name](benchmark::State& s) { Ours(s, name); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_Bare/") + frame).c_str(),
                                     [name](benchmark::State& s) { Bare(s, name); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_FightFrames", BM_FightFrames)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    bool json = false;
    for (int i = 1; i < argc; ++i)
        json = json || std::string_view(argv[i]) == "--benchmark_format=json";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (json)
        RunAndCompare<benchmark::JSONReporter>();
    else
        RunAndCompare<benchmark::ConsoleReporter>();
    Frames().clear();
    benchmark::Shutdown();
    if (mismatched)
        std::fprintf(stderr, "render_bench: a bare picture does not match the game's\n");
    return mismatched ? 1 : 0;
}
