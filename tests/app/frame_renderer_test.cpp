/*
 * Renders a small interface into an offscreen device and checks chosen pixels. Elements are placed
 * from the canvas centre with y up, while pixels count from the top left with y down, so an
 * element at (x, y) is looked for at (375 + x, 667 - y).
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/frame_renderer.h"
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
#include "support/surface_pixels.h"

namespace app {
namespace {

// The real offscreen device and fonts under a world with one scaled canvas.
class FrameRendererTest : public ::testing::Test {
  protected:
    FrameRendererTest() {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        canvas.AddComponent<engine::RectTransform>();
    }
    // Parents the element to the canvas and returns it, so a test can chain the component it
    // needs.
    engine::SceneObject& Element(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
        engine::SceneObject& o = world.CreateObject(name, &canvas);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return o;
    }
    Rgb Pixel(int x, int y) const { return PixelOf(*device, x, y); }

    // Declaration order matters: the fonts and the world hold pointers to the device, and the
    // world also to the fonts. Members are built top down and destroyed in reverse, so those
    // pointers stay valid throughout.
    std::unique_ptr<engine::SdlRenderDevice> device = engine::SdlRenderDevice::Offscreen();
    engine::SdlFontService fonts{[](std::string_view name) { return engine::AssetPath(name); },
                                 device.get()};
    engine::World world{engine::Services{.renderer = device.get(), .fonts = &fonts}};
    engine::SceneObject& canvas = world.CreateObject("Canvas");
};

TEST_F(FrameRendererTest, UiIsDrawnOverTheBackground) {
    // Canvas space: origin at the centre, y up.
    Element("Panel", {0, 300}, {300, 200})
        .AddComponent<engine::Image>()
        .SetColor(engine::Color::Hex(0xD04040));
    auto& text = Element("Title", {0, -200}, {600, 120}).AddComponent<engine::Text>();
    text.SetFont("Fonts/InkbrawlSC-Bold.otf");
    text.SetFontSize(72);
    text.SetText("设置 Play");
    text.SetColor(engine::Color::Black());
    // A picture with soft, straight-alpha edges, drawn at half its size.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = device->LoadTexture(engine::AssetPath("UI/btn_fight.png"));
    // An assertion that ends the test here, since the next lines dereference the texture.
    ASSERT_NE(sprite->texture, nullptr);
    sprite->rect = {0, 0, static_cast<float>(sprite->texture->width()),
                    static_cast<float>(sprite->texture->height())};
    Element("Button", {0, -450}, {sprite->rect.w / 2, sprite->rect.h / 2})
        .AddComponent<engine::Image>()
        .SetSprite(sprite);
    world.Step(1.0 / 60.0);
    RenderFrame(world, *device);

    const engine::Color bg = BackgroundColor();
    // Converted to bytes so that it can be compared exactly with pixels read back.
    const Rgb background{engine::ColorByte(bg.r), engine::ColorByte(bg.g), engine::ColorByte(bg.b)};
    EXPECT_EQ(Pixel(5, 5), background);
    EXPECT_EQ(Pixel(375, 367), (Rgb{0xD0, 0x40, 0x40}));  // 667 - 300
    // Row 520 lies in the gap between the panel, which ends at 467, and the title's box, which
    // starts at 807.
    EXPECT_EQ(Pixel(375, 520), background);
    // Some of the text's row is ink.
    int dark = 0;
    // Row 867 is 667 + 200, the title's middle, and the columns span its full 600 units. Counting
    // dark pixels avoids depending on exact glyph shapes.
    for (int x = 75; x < 675; ++x)
        dark += Pixel(x, 867).r < 60 ? 1 : 0;
    EXPECT_GT(dark, 20);
    // The button picture covers its centre; outside its rounded corner the paper shows.
    EXPECT_NE(Pixel(400, 1117), background);
    // Row 1117 is 667 + 450, the button's middle; 100 pixels left of its centre the picture must
    // leave the background unchanged.
    EXPECT_EQ(Pixel(375 - 100, 1117), background);
}

}  // namespace
}  // namespace app
