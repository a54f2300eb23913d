/*
 * Renders the guide mask over a red button into an offscreen surface and reads pixels back. The
 * button is placed, the mask is initialised and stepped once, and Play then cuts the hole, after
 * which the UI is drawn over white.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "content/ui_builder.h"
#include "drawing/guide_mask.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/world.h"
#include "platform/sdl/sdl_render_device.h"

namespace {

// The mask drawn by the software renderer over a white screen with a hole over one button:
// the eight triangles darken everything but the hole.
TEST(GuideMaskRender, DarkensEverythingButTheHole) {
    auto device = engine::SdlRenderDevice::Offscreen(750, 1334);
    ASSERT_TRUE(device);
    engine::World world{engine::Services{.renderer = device.get()}};
    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::RectTransform>();
    engine::SceneObject& button = world.CreateObject("Button", &canvas);
    content::Rect(button, {0.5f, 0.5f}, {100, 300}, {200, 100});
    button.AddComponent<engine::Image>().SetColor(engine::Color::Hex(0xFF0000));
    engine::SceneObject& maskObject = world.CreateObject("Mask", &canvas);
    content::Fill(maskObject);
    auto& mask = maskObject.AddComponent<GuideMask>();
    mask.SetColor(engine::Color::Black());
    world.CreateObject("TargetArea", &maskObject).AddComponent<engine::RectTransform>();
    // Init comes after TargetArea is created, since the mask needs that child to place its hole.
    mask.Init();
    world.Step(1.0 / 60);
    mask.Play(*button.GetComponent<engine::RectTransform>());

    device->Clear(engine::Color::White());
    engine::RenderUi(world, *device, nullptr);
    // When the variable is set, the picture is also saved to the path it holds; the checks do not
    // depend on it.
    if (const char* out = std::getenv("INKBRAWL_MASK_PNG"))
        device->SaveScreenshot(out);
    SDL_Surface* s = device->surface();
    const auto red = [s](int x, int y) {
        // Rows are pitch bytes apart and pixels four. The lambda returns the first three bytes of
        // a pixel, not red alone.
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<std::uint8_t, 3>{p[0], p[1], p[2]};
    };
    struct Case {
        int x, y;
        bool dark;
    };
    // The hole spans x 375..575, y 317..417 on screen.
    for (const Case c :
         {Case{475, 367, false}, Case{380, 322, false}, Case{570, 412, false}, Case{370, 367, true},
          Case{475, 310, true}, Case{475, 425, true}, Case{580, 367, true}, Case{5, 5, true},
          Case{745, 1329, true}, Case{375, 900, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const auto px = red(c.x, c.y);
        // Under the mask the pixel must be fully black. In the hole the pure red button shows,
        // whose channels add up to 255, above the limit of 200.
        if (c.dark)
            EXPECT_EQ(int(px[0]) + px[1] + px[2], 0);
        else
            EXPECT_GT(int(px[0]) + px[1] + px[2], 200);
    }
}

}  // namespace
