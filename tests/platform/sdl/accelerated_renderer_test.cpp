/*
 * Gives the same drawing commands to an accelerated and a software renderer and compares the
 * resulting pictures. The fixture owns one device of each kind, the accelerated one behind a
 * hidden window. The first test draws single shapes over a common backdrop; the second steps the
 * whole game to named frames and also checks that drawing an unchanged frame again costs no
 * uploads. Textures, fonts and game are made anew for each device, because an SDL texture belongs
 * to the renderer that created it.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_renderer.h"
#include "engine/asset_root.h"
#include "engine/log.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_render_device.h"
#include "support/game_frames.h"
#include "support/picture_compare.h"

// The device through an accelerated renderer: SDL's OpenGL driver on Mesa's llvmpipe under
// Xvfb (ctest's AcceleratedRenderer entry runs these with INKBRAWL_ACCELERATED_TESTS set;
// elsewhere they skip). Its pictures are held to the software renderer's within
// AcceleratedTolerance.
namespace engine {
namespace {

class Accelerated : public ::testing::Test {
  protected:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 1334;

    void SetUp() override {
        // A skip or a fatal failure in SetUp keeps the test body from running, but TearDown still
        // runs and must cope with whatever was not created.
        if (!std::getenv("INKBRAWL_ACCELERATED_TESTS"))
            GTEST_SKIP() << "needs a display with OpenGL (ctest runs these under Xvfb)";
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_.reset(SDL_CreateWindow("inkbrawl accelerated test", SDL_WINDOWPOS_UNDEFINED,
                                       SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                       SDL_WINDOW_HIDDEN));
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        gpu = SdlRenderDevice::ForWindow(*window_);
        ASSERT_NE(gpu, nullptr);
        // SDL can choose its software renderer for a window too; the test would then compare
        // software with software and prove nothing.
        ASSERT_NE(gpu->rendererName(), "software") << "SDL_RENDER_DRIVER names no GPU renderer";
    }
    void TearDown() override {
        // The order matters: the renderer goes before its window, and both go before the video
        // subsystem.
        gpu.reset();
        window_.reset();
        // After a skip the subsystem was not started here, so there may be nothing to shut down.
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    std::unique_ptr<SdlRenderDevice> gpu;
    std::unique_ptr<SdlRenderDevice> software = SdlRenderDevice::Offscreen();

  private:
    SdlWindowPtr window_;
};

// The device's kinds of draw, each drawn by both renderers over a backdrop.
TEST_F(Accelerated, EveryKindOfDrawLooksAsInTheSoftwareRenderer) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Squared distance below 200 makes a disc of radius about 14 that is opaque, with
            // alpha 90 around it, so one picture tests both solid and blended pixels. The colours
            // reach at most 31 * 8 = 248 and fit a byte.
            const bool ring = (x - 16) * (x - 16) + (y - 16) * (y - 16) < 200;
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), 140,
                         static_cast<std::uint8_t>(ring ? 255 : 90)});
        }
    }
    const auto turned = [](const Texture* t, RenderDevice& d) {
        // The corners run clockwise from the picture's top left. The six indices make two
        // triangles that share the diagonal from corner 0 to corner 2, so a seam there would show
        // as a difference.
        const std::array<Vertex2D, 4> v{Vertex2D{{300, 500}, Color::White(), {0, 0}},
                                        Vertex2D{{520, 430}, Color::White(), {1, 0}},
                                        Vertex2D{{600, 660}, Color::White(), {1, 1}},
                                        Vertex2D{{370, 730}, Color::White(), {0, 1}}};
        const std::array<int, 6> indices{0, 1, 2, 2, 3, 0};
        d.DrawGeometry(t, v, indices);
    };
    struct Case {
        const char* name;
        std::function<void(const Texture*, RenderDevice&)> draw;
    };
    const std::vector<Case> cases{
        {"an opaque fill",
         [](const Texture*, RenderDevice& d) {
             d.FillRect({100, 200, 400, 300}, Color::Hex(0x3366CC));
         }},
        {"a half see-through fill, the dim",
         [](const Texture*, RenderDevice& d) {
             d.FillRect({0, 0, 750, 1334}, Color::Hex(0x000000, 0.5f));
         }},
        {"a picture at its size",
         [](const Texture* t, RenderDevice& d) {
             d.DrawImage(t, {40, 40, 32, 32}, {0, 0}, {1, 1}, Color::White());
         }},
        {"a picture stretched",
         [](const Texture* t, RenderDevice& d) {
             d.DrawImage(t, {100, 300, 500, 400}, {0, 0}, {1, 1}, Color::White());
         }},
        {"mirrored and tinted",
         [](const Texture* t, RenderDevice& d) {
             // The horizontal texture coordinate runs from 1 to 0, which flips the picture left to
             // right; the tint also lowers the alpha to 0.8.
             d.DrawImage(t, {100, 300, 500, 400}, {1, 0}, {0, 1}, Color{1, 0.6f, 0.3f, 0.8f});
         }},
        {"turned", turned},
        {"clipped",
         [&](const Texture* t, RenderDevice& d) {
             // The shape spans x from 300 to 600, so the clip at 350 cuts through it. It is lifted
             // afterwards because it would otherwise also limit what this device draws next.
             d.SetClipRect(Rect{350, 0, 400, 1334});
             turned(t, d);
             d.SetClipRect(std::nullopt);
         }},
    };
    const auto gpuPicture = gpu->CreateTexture(32, 32, rgba.data());
    const auto softwarePicture = software->CreateTexture(32, 32, rgba.data());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [device, texture] : {std::pair{gpu.get(), gpuPicture.get()},
                                       std::pair{software.get(), softwarePicture.get()}}) {
            // Repainted for each case, so nothing of the case before remains. The two colours meet
            // at y = 600, which gives blended draws different grounds to mix with.
            device->Clear(Color::Hex(0xE0D0B0));
            device->FillRect({0, 600, 750, 734}, Color::Hex(0x4A7A3A));
            c.draw(texture, *device);
        }
        const SdlSurfacePtr a = gpu->Snapshot();
        const SdlSurfacePtr b = software->Snapshot();
        // Both pictures are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(a && b);
        const PictureDifference d = AcceleratedTolerance::Compare(*a, *b);
        EXPECT_TRUE(AcceleratedTolerance::Holds(d)) << d.Text();
    }
}

// The game's frames drawn by both renderers from the same seed and input; while a frame
// holds still the accelerated renderer uploads nothing and makes the same draw calls.
TEST_F(Accelerated, TheGamesFramesLookAsInTheSoftwareRendererAndHoldingStillUploadsNothing) {
    const Log::Sink previous = Log::SetSink([](std::string_view) {});
    const auto fontsFor = [](RenderDevice* device) {
        return std::make_unique<SdlFontService>(
            [](std::string_view name) { return AssetPath(name); }, device);
    };
    for (const char* name : GameFrames::kNames) {
        SCOPED_TRACE(name);
        SdlSurfacePtr pictures[2];
        int index = 0;
        for (SdlRenderDevice* device : {gpu.get(), software.get()}) {
            const auto fonts = fontsFor(device);
            // Declared after the fonts it holds a pointer to, so it is destroyed before them at
            // the end of the pass.
            GameFrames game(device, fonts.get());
            ASSERT_TRUE(game.StepTo(name));
            // The first drawing uploads whatever textures the frame needs. The counters are read
            // after it, so the second drawing of the unchanged world is measured alone.
            app::RenderFrame(game.world(), *device);
            device->Present();
            // A copy, so that it keeps the old counts while the device goes on counting.
            const TextureLedger before = device->textureLedger();
            const int calls = device->sdlCallsLastFlush();
            app::RenderFrame(game.world(), *device);
            // Taken before another Present, since SDL leaves the back buffer's contents undefined
            // after one. The index follows the device list: 0 is accelerated, 1 software.
            pictures[index++] = device->Snapshot();
            if (device == gpu.get()) {
                EXPECT_EQ(device->textureLedger().uploads, before.uploads);
                EXPECT_EQ(device->sdlCallsLastFlush(), calls);
                // Equal counts would also hold if neither drawing did anything, so at least one
                // call is required.
                EXPECT_GT(calls, 0);
            }
        }
        ASSERT_TRUE(pictures[0] && pictures[1]);
        // INKBRAWL_ACCELERATED_SHOTS names a folder to keep both pictures in, to look at.
        if (const char* folder = std::getenv("INKBRAWL_ACCELERATED_SHOTS")) {
            IMG_SavePNG(pictures[0].get(), (std::string(folder) + "/" + name + "_gpu.png").c_str());
            IMG_SavePNG(pictures[1].get(),
                        (std::string(folder) + "/" + name + "_software.png").c_str());
        }
        const PictureDifference d = AcceleratedTolerance::Compare(*pictures[0], *pictures[1]);
        EXPECT_TRUE(AcceleratedTolerance::Holds(d)) << d.Text();
    }
    Log::SetSink(previous);
}

}  // namespace
}  // namespace engine
