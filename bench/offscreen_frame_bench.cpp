/*
 * Times the software renderer on whole frames drawn into an offscreen surface: a hand-built UI
 * scene, the game's loading screen, and the saving of a drawn frame as a picture file. Each
 * benchmark builds and steps its world before the timed loop, so loading and stepping stay out of
 * the figures. Inside the loops nothing advances the world, so each iteration repeats the same
 * work.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/frame_renderer.h"
#include "app/game_session.h"
#include "engine/asset_root.h"
#include "engine/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_render_device.h"

namespace {

// About what the draw screen shows: a full-screen backdrop, the creature's 512 px icon, a
// dozen buttons and badges, and a few lines of text, drawn by the software renderer at
// 750 x 1334.
struct DrawScreenLike {
    // The body runs after the member initialisers below, so the device, the fonts, the world and
    // the canvas object already exist here.
    DrawScreenLike() {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        canvas.AddComponent<engine::RectTransform>();
        Picture("UI/env_0.png", {0, 0}, 1.0f);
        Picture("Creature/Icon/Bat.png", {0, 150}, 1.0f);
        // Six columns 100 units apart, centred on the middle: i = 0 gives x = -250 and i = 5 gives
        // x = 250. Each holds a button below and a badge above.
        for (int i = 0; i < 6; ++i) {
            Picture("UI/btn_base_green.png", {-250.0f + 100.0f * static_cast<float>(i), -450},
                    0.4f);
            Picture("UI/level_normal.png", {-250.0f + 100.0f * static_cast<float>(i), 560}, 0.6f);
        }
        Picture("UI/btn_fight.png", {0, -560}, 1.0f);
        for (int i = 0; i < 4; ++i) {
            auto& t = Element("Text", {0, -250.0f - 50.0f * static_cast<float>(i)}, {600, 60})
                          .AddComponent<engine::Text>();
            t.SetFont("Fonts/InkbrawlSC-Bold.otf");
            t.SetFontSize(40);
            t.SetText(i % 2 ? "请画出轮廓" : "Level 12  Coins 3400");
        }
    }
    engine::SceneObject& Element(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
        engine::SceneObject& o = world.CreateObject(name, &canvas);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return o;
    }
    // Sizes the element from the picture's own pixels times the scale, so a 512 px picture at 0.5
    // is 256 units wide. A picture that doesn't load adds no element, and the frame then has less
    // to draw.
    void Picture(const std::string& path, engine::Vec2 at, float scale) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = device->LoadTexture(engine::AssetPath(path));
        if (!sprite->texture)
            return;
        sprite->rect = {0, 0, static_cast<float>(sprite->texture->width()),
                        static_cast<float>(sprite->texture->height())};
        Element(path, at, {sprite->rect.w * scale, sprite->rect.h * scale})
            .AddComponent<engine::Image>()
            .SetSprite(sprite);
    }

    // The order of these members matters: the fonts take a pointer to the device, the world takes
    // pointers to both, and the canvas is made in the world. Destruction runs the other way, so
    // the world goes before what it points to.
    std::unique_ptr<engine::SdlRenderDevice> device = engine::SdlRenderDevice::Offscreen();
    engine::SdlFontService fonts{[](std::string_view name) { return engine::AssetPath(name); },
                                 device.get()};
    engine::World world{engine::Services{.renderer = device.get(), .fonts = &fonts}};
    engine::SceneObject& canvas = world.CreateObject("Canvas");
};

void OffscreenDrawScreenFrame(benchmark::State& state) {
    DrawScreenLike scene;
    scene.world.Step(1.0 / 60.0);
    for (auto _ : state) {
        app::RenderFrame(scene.world, *scene.device);
        benchmark::DoNotOptimize(scene.device->surface()->pixels);
    }
}
BENCHMARK(OffscreenDrawScreenFrame)->Unit(benchmark::kMillisecond);

// The game itself, half-way through its loading screen.
void OffscreenLoadingScreenFrame(benchmark::State& state) {
    auto device = engine::SdlRenderDevice::Offscreen();
    engine::SdlFontService fonts([](std::string_view name) { return engine::AssetPath(name); },
                                 device.get());
    app::SessionConfig config;
    config.memoryPreferences = true;
    app::GameSession session(config,
                             app::PlatformBackends{.renderer = device.get(), .fonts = &fonts});
    // The session is declared after the device and the fonts it points to, so it is destroyed
    // before them.
    session.Boot();
    session.StepFrames(30);
    for (auto _ : state) {
        app::RenderFrame(session.world(), *device);
        benchmark::DoNotOptimize(device->surface()->pixels);
    }
}
BENCHMARK(OffscreenLoadingScreenFrame)->Unit(benchmark::kMillisecond);

// The frame is drawn once, off the clock; the loop times only the saving. Each iteration writes to
// the same path, so the files don't pile up.
void OffscreenScreenshotWrite(benchmark::State& state) {
    DrawScreenLike scene;
    scene.world.Step(1.0 / 60.0);
    app::RenderFrame(scene.world, *scene.device);
    for (auto _ : state)
        scene.device->SaveScreenshot("/tmp/inkbrawl-bench-shot.png");
}
BENCHMARK(OffscreenScreenshotWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
