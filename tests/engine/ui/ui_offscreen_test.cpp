/*
 * Draws nine-sliced panels with the real software renderer into an offscreen surface and reads the
 * pixels back, looking for gaps between the slices. White panels lie on a black background at a
 * scale that puts their edges inside pixels, so a seam shows as a pixel that is not fully white.
 * The panels' places come from ScreenRectOf, which ties the drawn result to the computed geometry.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_renderer.h"
#include "engine/world.h"
#include "platform/sdl/sdl_render_device.h"

using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

namespace {

// The UI drawn by the software renderer on a screen whose scale puts most edges between pixels.
class UiOffscreen : public testing::Test {
  protected:
    UiOffscreen() {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        canvas.AddComponent<RectTransform>();
    }
    SceneObject& Element(const char* name, Vec2 at, Vec2 size, Vec2 amin = {0.5f, 0.5f},
                         Vec2 amax = {0.5f, 0.5f}) {
        auto& o = world.CreateObject(name, &canvas);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(amin, amax);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return o;
    }
    // Rows are pitch bytes apart, which can be more than four times the width. The coordinates are
    // not checked and must lie on the surface.
    std::array<std::uint8_t, 4> Pixel(int x, int y) const {
        SDL_Surface* s = device->surface();
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // The order of these members matters: the world is given the device's pointer and the canvas
    // is made in the world. Destruction runs backwards, so the device outlives the world.
    std::unique_ptr<engine::SdlRenderDevice> device = engine::SdlRenderDevice::Offscreen(450, 800);
    engine::World world{engine::Services{.renderer = device.get()}};
    SceneObject& canvas = world.CreateObject("Canvas");
};

TEST_F(UiOffscreen, ANineSlicedPanelAtAFractionalScaleHasNoCracks) {
    ASSERT_TRUE(device);
    Element("Back", {0, 0}, {0, 0}, {0, 0}, {1, 1})
        .AddComponent<Image>()
        .SetColor(engine::Color::Black());
    std::vector<std::uint8_t> white(8 * 8 * 4, 255);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = device->CreateTexture(8, 8, white.data());
    sprite->rect = {0, 0, 8, 8};
    // Borders of 3 leave a middle of 2 in the 8 pixel sprite, so it has all nine cells.
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 3;
    // Buttons of the shipped size at a few places; each edge of a cell falls somewhere else
    // inside a pixel.
    std::vector<SceneObject*> panels;
    for (int i = 0; i < 6; ++i) {
        // The odd steps vary place and size: the second panel is at (-124.7, -198.3) and measures
        // 177.1 x 119.3.
        float f = static_cast<float>(i);
        auto& panel = Element("Panel", {-200 + 75.3f * f, -300 + 101.7f * f},
                              {160 + 17.1f * f, 110 + 9.3f * f});
        auto& image = panel.AddComponent<Image>();
        image.SetSprite(sprite);
        image.SetType(engine::ImageType::Sliced);
        panels.push_back(&panel);
    }

    device->Clear(engine::Color::Black());
    engine::RenderUi(world, *device, nullptr);
    for (SceneObject* panel : panels) {
        engine::Rect r = *engine::ScreenRectOf(*panel);
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y << " " << r.w << " x " << r.h);
        int holes = 0;
        // Pixels on the rim may be partly covered, so the scan stays inside them. From 10.4 to
        // 30.4 it takes rows 12 to 28.
        for (int y = static_cast<int>(std::ceil(r.y)) + 1; y < static_cast<int>(r.y + r.h) - 1;
             ++y) {
            for (int x = static_cast<int>(std::ceil(r.x)) + 1; x < static_cast<int>(r.x + r.w) - 1;
                 ++x) {
                // White is 255 in every byte, so the first one is enough, and a half-blended seam
                // counts as a hole too.
                if (Pixel(x, y)[0] != 255)
                    ++holes;
            }
        }
        EXPECT_EQ(holes, 0);
        // Just outside the corner it must still be black: closing the gaps may not make the panel
        // spill over its edges.
        EXPECT_EQ(Pixel(static_cast<int>(r.x) - 2, static_cast<int>(r.y) - 2)[0], 0);
    }
}

}  // namespace
