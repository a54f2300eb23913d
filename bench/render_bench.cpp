#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_renderer.h"
#include "bench/bare_picture.h"
#include "bench/render_scenes.h"
#include "engine/log.h"

// The software renderer at 750 x 1334 drawing three frames of the game (the loading screen,
// the draw screen with a 300-point stroke, a fight), each against a bare SDL program that
// draws the same picture (BarePicture). Run side by side; the ratio ours / bare goes to
// standard error at the end.
namespace {

// A frame of the game, recorded once, with the bare program's copy of it.
struct Frame {
    std::unique_ptr<GameScene> scene;
    std::unique_ptr<BarePicture> bare;
    int ourDraws = 0;
    long differing = 0;  // pixels that differ by more than a little between the two pictures
    int worst = 0;
};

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
            f.differing += d > 8 ? 1 : 0;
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
    device.Record(true);
    app::RenderFrame(f.scene->world(), device);
    device.Present();
    device.Record(false);
    f.ourDraws = static_cast<int>(device.calls().size());
    f.bare = std::make_unique<BarePicture>(device.calls(), device);
    CompareWith(f);
    return f;
}

std::unique_ptr<GameScene> Loading() {
    auto s = std::make_unique<GameScene>();
    s->session().StepFrames(30);  // half-way through the loading bar
    return s;
}

std::unique_ptr<GameScene> DrawStroke300() {
    auto s = std::make_unique<GameScene>();
    s->ToDrawScreen();
    s->DrawStroke(300);
    s->session().StepSeconds(0.5);
    return s;
}

std::unique_ptr<GameScene> Fight() {
    auto s = DrawStroke300();
    s->Tap("BtnAttack");
    s->session().StepSeconds(8.5);  // summoned, the camera on the arena, both sides moving
    return s;
}

// Made the first time a benchmark asks; emptied before the program ends.
std::map<std::string, Frame>& Frames() {
    static std::map<std::string, Frame> frames;
    return frames;
}

Frame& FrameFor(const std::string& name) {
    std::map<std::string, Frame>& frames = Frames();
    if (auto it = frames.find(name); it != frames.end())
        return it->second;
    static const std::map<std::string, std::function<std::unique_ptr<GameScene>()>> makers{
        {"loading", Loading}, {"draw_stroke300", DrawStroke300}, {"fight", Fight}};
    Frame& f = frames.emplace(name, Record(makers.at(name)())).first->second;
    KeepPictures(f, name);
    return f;
}

void Counters(benchmark::State& state, const Frame& f) {
    state.counters["bare_draws"] = f.bare->draws();
    state.counters["calls"] = f.ourDraws;
    state.counters["px_differing"] = static_cast<double>(f.differing);
    state.counters["worst_diff"] = f.worst;
}

void Ours(benchmark::State& state, const std::string& name) {
    Frame& f = FrameFor(name);
    for (auto _ : state) {
        app::RenderFrame(f.scene->world(), f.scene->device());
        f.scene->device().Present();
        benchmark::DoNotOptimize(f.scene->device().inner().surface()->pixels);
    }
    Counters(state, f);
}

void Bare(benchmark::State& state, const std::string& name) {
    Frame& f = FrameFor(name);
    for (auto _ : state) {
        f.bare->Draw();
        benchmark::DoNotOptimize(f.bare->surface()->pixels);
    }
    Counters(state, f);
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
    for (const char* frame : {"loading", "draw_stroke300", "fight"}) {
        const double ours = reporter.TimeOf(std::string("BM_Render/") + frame);
        const double bare = reporter.TimeOf(std::string("BM_Bare/") + frame);
        if (ours > 0 && bare > 0) {
            std::fprintf(stderr, "render ratio %-15s ours %.3f ms / bare %.3f ms = %.2f\n", frame,
                         ours, bare, ours / bare);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The game's log would mix with the figures.
    engine::Log::SetSink([](std::string_view) {});
    for (const char* frame : {"loading", "draw_stroke300", "fight"}) {
        const std::string name(frame);
        benchmark::RegisterBenchmark((std::string("BM_Render/") + frame).c_str(),
                                     [name](benchmark::State& s) { Ours(s, name); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_Bare/") + frame).c_str(),
                                     [name](benchmark::State& s) { Bare(s, name); })
            ->Unit(benchmark::kMillisecond);
    }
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
    return 0;
}
