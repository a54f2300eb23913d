#include "app/desktop_runner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <utility>

#include "app/frame_renderer.h"
#include "app/game_session.h"
#include "app/headless_runner.h"
#include "app/replay_driver.h"
#include "app/state_dump.h"
#include "app/window_frames.h"
#include "engine/asset_root.h"
#include "engine/data_folder.h"
#include "engine/frame_stepper.h"
#include "engine/log.h"
#include "engine/quit_signals.h"
#include "engine/world.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/sdl_event_pump.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_haptics.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/window_system_watch.h"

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

constexpr const char* kLogFileName = "inkbrawl.log";
constexpr const char* kIconPath = "UI/app_icon.png";
// Paused, how long the loop sleeps between looks at the window's events.
constexpr double kPausedSliceSeconds = 0.05;

// Seconds on the performance clock.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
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

// Sleeps until the next step is owed, so a frame that owes none does not spin. Vsync alone
// is not enough: some drivers report it and do not wait (hidden windows, offscreen).
void WaitForNextStep(const WindowFrames& frames) {
    const double left = frames.SecondsToNextStep(Now());
    SDL_Delay(static_cast<Uint32>(std::clamp(left * 1000.0, 1.0, kPausedSliceSeconds * 1000.0)));
}

// Steps the run may still take before --frames or --seconds is used up.
int StepsLeft(const Options& o, const engine::World& world) {
    constexpr int kNoLimit = std::numeric_limits<int>::max();
    if (o.frames) {
        const auto left = static_cast<std::uint64_t>(*o.frames) - world.time().frameCount;
        return static_cast<int>(std::min<std::uint64_t>(left, kNoLimit));
    }
    if (!o.seconds)
        return kNoLimit;
    const double step = engine::StepSeconds(world.time().targetFrameRate);
    const double left = (*o.seconds - world.time().time) / step;
    return static_cast<int>(std::clamp(std::ceil(left - 1e-6), 0.0, 1e9));
}

// "first frame shown (clock 1234.567 ms)": when a moment of the start came, on the system's
// steady clock, so a tool that started the program can tell how long it took. A notice: the
// tool is waiting for it on the console.
void Mark(const std::string& what) {
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
    char clock[48];
    std::snprintf(clock, sizeof clock, " (clock %.3f ms)", ms);
    engine::Log::Notice(what + clock);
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

// The log goes to a file in the data folder; the console keeps what its reader needs.
void LogToFile(const std::optional<std::filesystem::path>& folder) {
    if (!folder)
        return;
    const std::filesystem::path file = *folder / kLogFileName;
    if (!engine::Log::ToFile(file)) {
        engine::Log::Warning("cannot write the log file " + file.string() +
                             ": the whole log stays here");
        return;
    }
    engine::Log::Notice("log: " + file.string() + " (warnings and errors also here)");
}

// A run that did not get its window goes on headless, on the console as such runs do.
std::optional<int> NoWindow(std::string& whyNot, std::string why) {
    engine::Log::ToConsole();
    whyNot = std::move(why);
    return std::nullopt;
}

}  // namespace

bool HasDisplay(const engine::EnvLookup& env) {
    const auto set = [&](const char* name) {
        const auto v = env(name);
        return v && !v->empty();
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

std::optional<int> RunDesktop(const Options& o, std::string& whyNot) {
    // Before SDL starts, which would otherwise take SIGINT and SIGTERM for itself.
    const engine::QuitSignals quitSignals;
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
    const std::optional<std::filesystem::path> folder = engine::OpenDataFolder(o.dataDir);
    LogToFile(folder);
    // Before the window, so that it outlives the window and its renderer.
    engine::WindowSystemWatch watch;
    std::string why;
    std::unique_ptr<engine::DesktopWindow> window =
        engine::DesktopWindow::Open("inkbrawl", folder, why);
    if (!window)
        return NoWindow(whyNot, why);
    watch.Watch(window->sdl());
    window->SetIcon(engine::AssetPath(kIconPath));
    std::unique_ptr<engine::SdlRenderDevice> device =
        engine::SdlRenderDevice::ForWindow(window->sdl());
    if (!device)
        return NoWindow(whyNot, "no renderer for the window");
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
        pump.Pump(world, WindowSize(window->sdl()), device->outputSize());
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
    // The end of a run, however it comes: the game saves, the window's place is kept, and a
    // tool gets the state it asked for.
    bool ended = false;
    const auto end = [&] {
        if (std::exchange(ended, true))
            return true;
        session.Quit();
        window->RememberPlace();
        return o.dumpState.empty() || WriteStateDump(o.dumpState);
    };
    watch.SetLastWords([&] { end(); });
    // Nothing reads a window's log line by line; it is written at exit, on a crash, or when
    // a moment of the start is marked.
    engine::Log::SetBuffered(true);
    session.Boot();
    WindowFrames frames(
        world, pump, *device,
        FrameWindow{[&] { return WindowSize(window->sdl()); }, [&] { device->Present(); },
                    [&](bool hold) { audio.Hold(hold); }});
    while (!pump.quitRequested() && !watch.windowLost() && !LimitReached(o, world) &&
           !engine::QuitSignals::Requested()) {
        const int steps = frames.Frame(Now(), StepsLeft(o, world));
        if (steps > 0)
            marks.AfterStep();
        if (pump.TakeFullScreenToggle())
            window->ToggleFullScreen();
        window->Track();
        if (frames.paused())
            SDL_Delay(static_cast<Uint32>(kPausedSliceSeconds * 1000.0));
        else if (steps == 0)
            WaitForNextStep(frames);
    }
    engine::QuitSignals::Report();
    const bool dumped = end();
    engine::Log::SetBuffered(false);
    if (watch.windowLost()) {
        // SDL 2.26 would wait without end for the window system to hide a window it has
        // already destroyed. Everything is saved: nothing is left that the system does not
        // tidy up itself.
        std::fflush(nullptr);
        std::_Exit(dumped ? 0 : 1);
    }
    return dumped ? 0 : 1;
}

}  // namespace app
