#include "app/web_runner.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <filesystem>
#include <limits>

#include "app/frame_renderer.h"
#include "app/game_session.h"
#include "app/replay_driver.h"
#include "app/state_dump.h"
#include "app/window_frames.h"
#include "engine/asset_root.h"
#include "engine/file_preferences.h"
#include "engine/letterbox.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_event_pump.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/web/web_browser.h"
#include "platform/web/web_haptics.h"
#include "platform/web/web_storage.h"

namespace app {
namespace {

// The window's size before the page's style sizes the canvas (portrait, like the phone).
constexpr int kStartWidth = 375;
constexpr int kStartHeight = 667;

engine::Vec2 WindowSize(SDL_Window& window) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(&window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// A point of the game's screen as shares of the whole output's width and height. The page's
// style gives the canvas the game's shape, so the game rectangle is all of it or within a
// pixel of that.
engine::Vec2 Share(engine::Vec2 gamePoint, engine::Vec2 outputSize) {
    if (outputSize.x <= 0 || outputSize.y <= 0)
        return {0, 0};
    const engine::Rect game = engine::GameRect(outputSize);
    return {(gamePoint.x + game.x) / outputSize.x, (gamePoint.y + game.y) / outputSize.y};
}

SessionConfig WebSessionConfig(const Options& o) {
    std::error_code ec;
    std::filesystem::create_directories(kWebDataFolder, ec);
    SessionConfig c;
    c.dataDir = kWebDataFolder;
    // The page has no native side: no ads, no payments.
    c.platform = "NoAD";
    c.testFeatures = o.testFeatures;
    c.seed = o.seed;
    c.language = o.language;
    return c;
}

}  // namespace

// Members start in this order (SDL's video is up before) and stop in the reverse one: the
// session, last in, goes first.
struct WebRunner::Parts {
    engine::SdlWindowPtr window;
    std::unique_ptr<engine::SdlRenderDevice> device;
    std::unique_ptr<engine::SdlFontService> fonts;
    engine::SdlAudioBackend audio;
    engine::WebHaptics haptics;
    engine::WebBrowser browser{kWebAssetFolder};
    engine::SdlEventPump pump;
    std::unique_ptr<GameSession> session;
    // The whole data folder: the save and what is kept beside it (the sketchbook).
    engine::FileChangeWatch save{kWebDataFolder};
    // The same frames as a desktop window's: a page that loses focus pauses under the veil
    // (the world does not step while presses are held back), and a tap or focus goes on.
    std::unique_ptr<WindowFrames> frames;
};

std::unique_ptr<WebRunner> WebRunner::Start(const Options& options) {
    // Touches arrive as touch events; mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // WebGL: it fills the canvas's whole backing store (CSS size times the pixel ratio) on the
    // phone's GPU; SDL's software window on the web draws CSS pixels only, on the CPU.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Line(std::string("the page cannot draw: ") + SDL_GetError());
        return nullptr;
    }
    auto parts = std::make_unique<Parts>();
    // Resizable and high-DPI: the page's style sizes the canvas, and its backing store is that
    // size times the device's pixel ratio.
    parts->window.reset(SDL_CreateWindow("inkbrawl", SDL_WINDOWPOS_UNDEFINED,
                                         SDL_WINDOWPOS_UNDEFINED, kStartWidth, kStartHeight,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!parts->window) {
        engine::Log::Line(std::string("the page has no canvas to draw on: ") + SDL_GetError());
        return nullptr;
    }
    parts->device = engine::SdlRenderDevice::ForWindow(*parts->window);
    if (!parts->device)
        return nullptr;
    parts->fonts = std::make_unique<engine::SdlFontService>(
        [](std::string_view name) { return engine::AssetPath(name); }, parts->device.get());
    parts->session = std::make_unique<GameSession>(
        WebSessionConfig(options),
        PlatformBackends{parts->device.get(), parts->fonts.get(), &parts->audio, &parts->haptics,
                         &parts->browser});
    Parts& p = *parts;
    engine::World& world = p.session->world();
    world.SetInputPoller(
        [&p, &world] { p.pump.Pump(world, WindowSize(*p.window), p.device->outputSize()); });
    world.SetRenderer([&p, &world] {
        RenderFrame(world, *p.device);
        p.device->Present();
    });
    engine::Log::Line(std::string("page open, ") + (p.audio.audible() ? "sound on" : "silent"));
    p.session->Boot();
    p.frames = std::make_unique<WindowFrames>(
        world, p.pump, *p.device,
        FrameWindow{[&p] { return WindowSize(*p.window); }, [&p] { p.device->Present(); },
                    [&p](bool hold) { p.audio.Hold(hold); }});
    return std::make_unique<WebRunner>(Key{}, std::move(parts));
}

WebRunner::WebRunner(Key, std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

WebRunner::~WebRunner() = default;

void WebRunner::Frame(double nowSeconds) {
    parts_->frames->Frame(nowSeconds, std::numeric_limits<int>::max());
    if (parts_->save.Changed())
        engine::SyncWebStorage();
}

void WebRunner::SetHidden(bool hidden) {
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    engine::World& world = parts_->session->world();
    if (hidden) {
        emscripten_pause_main_loop();
        world.NotifyPause(true);  // the game saves
        parts_->save.Changed();
        engine::SyncWebStorage();
        return;
    }
    // The time away is not game time.
    parts_->frames->Hold();
    world.NotifyPause(false);
    emscripten_resume_main_loop();
}

std::uint64_t WebRunner::frameCount() const {
    return parts_->session->world().time().frameCount;
}

std::string WebRunner::StateJson() const {
    return StateSnapshot().dump();
}

engine::Vec2 WebRunner::CanvasShare(engine::Vec2 canvasPoint) const {
    const engine::Vec2 output = parts_->device->outputSize();
    return Share(CanvasToScreen(canvasPoint, output), output);
}

std::optional<engine::Vec2> WebRunner::LocateShare(const std::string& name) const {
    const std::optional<engine::Vec2> at = LocateOnScreen(parts_->session->world(), name);
    if (!at)
        return std::nullopt;
    return Share(*at, parts_->device->outputSize());
}

}  // namespace app
