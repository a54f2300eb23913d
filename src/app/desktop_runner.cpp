#include "app/desktop_runner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/frame_renderer.h"
#include "app/game_session.h"
#include "app/headless_runner.h"
#include "app/replay_driver.h"
#include "app/state_dump.h"
#include "engine/asset_root.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/sdl_event_pump.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_haptics.h"
#include "platform/sdl/sdl_render_device.h"

namespace app {
namespace {

// Keeps SDL's video subsystem up for the run.
class VideoSubsystem {
  public:
    VideoSubsystem() : up_(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~VideoSubsystem() {
        if (up_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    bool up() const { return up_; }

  private:
    bool up_;
};

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

engine::Vec2 WindowSize(SDL_Window& window) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(&window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool LimitReached(const Options& o, const engine::World& world) {
    if (o.frames)
        return world.time().frameCount >= static_cast<std::uint64_t>(*o.frames);
    return o.seconds && world.time().time >= *o.seconds - 1e-9;
}

// Sleeps the rest of the frame the game asked for. Vsync alone is not enough: some drivers
// report it and do not wait (hidden windows, offscreen), and fast screens refresh at 120 Hz
// or more, while the game counts some things in frames (the loading bar fills per frame).
void WaitForFrameEnd(Uint64 frameStart, int targetFrameRate) {
    const double budget = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    const double left = budget - Seconds(SDL_GetPerformanceCounter() - frameStart);
    // Under two milliseconds the wait for the screen does it; a sleep could miss a refresh.
    if (left > 0.002)
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

// "first frame shown (clock 1234.567 ms)": when a moment of the start came, on the system's
// steady clock, so a tool that started the program can tell how long it took. Written at
// once: the tool is waiting for it.
void Mark(const std::string& what) {
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
    char clock[48];
    std::snprintf(clock, sizeof clock, " (clock %.3f ms)", ms);
    engine::Log::Line(what + clock);
    engine::Log::Flush();
}

// Notes the first frame on screen and the first frame of the draw screen.
class StartMarks {
  public:
    void AfterPresent() {
        if (!shown_)
            Mark("first frame shown");
        shown_ = true;
    }
    void AfterStep() {
        if (drawing_ || !GameManager::I || GameManager::I->gameStep != GameStep::Draw)
            return;
        drawing_ = true;
        Mark("draw screen shown");
    }

  private:
    bool shown_ = false;
    bool drawing_ = false;
};

}  // namespace

bool HasDisplay(const engine::EnvLookup& env) {
    const auto set = [&](const char* name) {
        const auto v = env(name);
        return v && !v->empty();
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

double FrameSeconds(double realSeconds) {
    return std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
}

std::optional<int> RunDesktop(const Options& o, std::string& whyNot) {
    if (!HasDisplay()) {
        whyNot = "DISPLAY and WAYLAND_DISPLAY are not set";
        return std::nullopt;
    }
    ReplayLoad replay = LoadReplay(o);
    if (replay.failed)
        return 1;
    VideoSubsystem video;
    if (!video.up()) {
        whyNot = std::string("video did not start: ") + SDL_GetError();
        return std::nullopt;
    }
    engine::SdlWindowPtr window(
        SDL_CreateWindow("inkbrawl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                         kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        whyNot = std::string("no window: ") + SDL_GetError();
        return std::nullopt;
    }
    std::unique_ptr<engine::SdlRenderDevice> device = engine::SdlRenderDevice::ForWindow(*window);
    if (!device) {
        whyNot = "no renderer for the window";
        return std::nullopt;
    }
    engine::SdlFontService fonts([](std::string_view name) { return engine::AssetPath(name); },
                                 device.get());
    engine::SdlAudioBackend audio;
    engine::SdlHaptics haptics;
    engine::SdlBrowser browser;
    GameSession session(SessionConfigFor(o),
                        PlatformBackends{device.get(), &fonts, &audio, &haptics, &browser});
    engine::World& world = session.world();
    engine::SdlEventPump pump;
    std::unique_ptr<ReplayDriver> driver;
    if (replay.events)
        driver = std::make_unique<ReplayDriver>(std::move(*replay.events));
    world.SetInputPoller([&] {
        pump.Pump(world, WindowSize(*window), device->outputSize());
        if (driver)
            driver->Apply(world, device->outputSize());
    });
    StartMarks marks;
    world.SetRenderer([&] {
        RenderFrame(world, *device);
        device->Present();
        marks.AfterPresent();
    });
    engine::Log::Line(std::string("window open, ") + (device->vsync() ? "vsync" : "no vsync") +
                      (audio.audible() ? ", sound on" : ", silent"));
    // Nothing reads a window's log line by line; it is written at exit, on a crash, or when
    // a moment of the start is marked.
    engine::Log::SetBuffered(true);
    session.Boot();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!pump.quitRequested() && !LimitReached(o, world)) {
        const Uint64 start = SDL_GetPerformanceCounter();
        world.Step(FrameSeconds(Seconds(start - last)));
        marks.AfterStep();
        last = start;
        WaitForFrameEnd(start, world.time().targetFrameRate);
    }
    session.Quit();
    engine::Log::SetBuffered(false);
    if (!o.dumpState.empty() && !WriteStateDump(o.dumpState))
        return 1;
    return 0;
}

}  // namespace app
