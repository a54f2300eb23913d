/*
 * Registers one benchmark for each name in GameFrames::kNames and runs the same game state through
 * two devices. SoftwarePicture steps a game of its own to the frame and snapshots it offscreen;
 * BM_Accelerated does the same in a hidden window, then times repeated drawings. The window device
 * is shared by all runs and its upload ledger keeps counting, so uploads are reported as
 * differences between two readings.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/frame_renderer.h"
#include "engine/asset_root.h"
#include "engine/log.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_render_device.h"
#include "tests/support/game_frames.h"
#include "tests/support/picture_compare.h"

// The game's frames through the renderer SDL_RENDER_DRIVER names (./bench.sh: OpenGL on
// Mesa's llvmpipe under Xvfb) in a 750 x 1334 window: the SDL draw calls and the texture
// uploads of a frame that holds still, the uploads of its first drawing, and whether its
// picture is the software renderer's within AcceleratedTolerance.
namespace {

// The device draws into the window, so it is declared after it and destroyed first. If no window
// could be made, device stays null and each benchmark skips with an error.
struct Window {
    Window() {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window.reset(SDL_CreateWindow("inkbrawl accelerated bench", SDL_WINDOWPOS_UNDEFINED,
                                      SDL_WINDOWPOS_UNDEFINED, 750, 1334, SDL_WINDOW_HIDDEN));
        if (window)
            device = engine::SdlRenderDevice::ForWindow(*window);
    }
    engine::SdlWindowPtr window;
    std::unique_ptr<engine::SdlRenderDevice> device;
};

std::unique_ptr<engine::SdlFontService> FontsFor(engine::RenderDevice* device) {
    return std::make_unique<engine::SdlFontService>(
        [](std::string_view name) { return engine::AssetPath(name); }, device);
}

engine::SdlSurfacePtr SoftwarePicture(const std::string& frame) {
    auto device = engine::SdlRenderDevice::Offscreen();
    const auto fonts = FontsFor(device.get());
    GameFrames game(device.get(), fonts.get());
    game.StepTo(frame);
    // The state is drawn twice without a step between, so the snapshot shows a repeated drawing,
    // as the accelerated one does.
    for (int i = 0; i < 2; ++i)
        app::RenderFrame(game.world(), *device);
    return device->Snapshot();
}

void BM_Accelerated(benchmark::State& state, const std::string& frame) {
    static Window window;
    engine::SdlRenderDevice* device = window.device.get();
    if (!device || device->rendererName() == "software") {
        state.SkipWithError(
            "no accelerated renderer (run under a display with "
            "SDL_RENDER_DRIVER=opengl)");
        return;
    }
    const engine::SdlSurfacePtr software = SoftwarePicture(frame);
    const auto fonts = FontsFor(device);
    GameFrames game(device, fonts.get());
    game.StepTo(frame);
    // Read after StepTo, so uploads made while stepping to the frame do not count towards its
    // first drawing.
    const std::size_t before = device->textureLedger().uploads;
    app::RenderFrame(game.world(), *device);
    device->Present();
    const std::size_t firstUploads = device->textureLedger().uploads - before;
    const std::size_t held = device->textureLedger().uploads;
    int frames = 0;
    for (auto _ : state) {
        app::RenderFrame(game.world(), *device);
        device->Present();
        ++frames;
    }
    // Drawn once more because SDL leaves the back buffer undefined after a present; the snapshot
    // has to come before the next one.
    app::RenderFrame(game.world(), *device);
    const engine::SdlSurfacePtr picture = device->Snapshot();
    const PictureDifference d = picture && software
                                    ? AcceleratedTolerance::Compare(*picture, *software)
                                    : PictureDifference{};
    // With INKBRAWL_BENCH_SHOTS set to a folder, both pictures are written there.
    if (const char* folder = std::getenv("INKBRAWL_BENCH_SHOTS"); folder && picture && software) {
        IMG_SavePNG(picture.get(), (std::string(folder) + "/" + frame + "_gpu.png").c_str());
        IMG_SavePNG(software.get(), (std::string(folder) + "/" + frame + "_software.png").c_str());
    }
    state.counters["draw_calls"] = device->sdlCallsLastFlush();
    state.counters["uploads_first_frame"] = static_cast<double>(firstUploads);
    // The drawing made for the snapshot counts too: 30 iterations give 31 frames, so 62 uploads
    // since the first frame would report 2.
    state.counters["uploads_per_frame"] =
        static_cast<double>(device->textureLedger().uploads - held) / std::max(1, frames + 1);
    state.counters["texture_mib"] = static_cast<double>(device->textureLedger().bytes) / (1 << 20);
    state.counters["picture_match"] = AcceleratedTolerance::Holds(d) ? 1 : 0;
    state.counters["pixels_off_pct"] = d.shareOff * 100;
}

}  // namespace

int main(int argc, char** argv) {
    // Log lines are dropped so that they cannot mix with the benchmark's report.
    engine::Log::SetSink([](std::string_view) {});
    for (const char* frame : GameFrames::kNames) {
        const std::string name(frame);
        // The lambda holds its own copy of the name, since it runs long after this loop has ended.
        // A fixed iteration count keeps the divisor of the upload counter the same from run to
        // run.
        benchmark::RegisterBenchmark((std::string("BM_Accelerated/") + frame).c_str(),
                                     [name](benchmark::State& s) { BM_Accelerated(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(30);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
