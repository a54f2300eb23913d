#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/world_renderer.h"
#include "engine/world.h"
#include "platform/sdl/sdl_render_device.h"

namespace {

// A stroke drawn by the software renderer, read back pixel by pixel: its inside must be
// solid ink, without the hairline cracks that rasterizer leaves along shared triangle edges.
TEST(StrokePixels, StraightAndBentStrokesAreSolidInTheSoftwareRenderer) {
    auto device = engine::SdlRenderDevice::Offscreen(200, 200);
    ASSERT_NE(device, nullptr);
    engine::World world(engine::Services{.renderer = device.get()});
    engine::SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 10;  // 200 px over 20 units: 10 px a unit

    engine::SceneObject& lineObject = world.CreateObject("Line");
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    line.SetWidth(2);  // 20 px
    line.color = engine::Color::Black();
    std::vector<engine::Vec3> points;
    for (int i = -8; i <= 0; ++i)
        points.push_back({static_cast<float>(i), 0, 0});
    for (int i = 1; i <= 8; ++i)
        points.push_back({0, static_cast<float>(i), 0});
    line.SetPositions(points);
    world.Step(1.0 / 60.0);

    device->Clear(engine::Color::White());
    engine::RenderWorld(world, *device);
    SDL_Surface* s = device->surface();
    auto dark = [s](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return p[0] < 64 && p[1] < 64 && p[2] < 64;
    };
    int holes = 0;
    // The horizontal arm, well inside its 20 px width: y 92..108 on screen.
    for (int y = 93; y <= 107; ++y) {
        for (int x = 25; x <= 100; ++x)
            holes += dark(x, y) ? 0 : 1;
    }
    // The vertical arm going up from the corner.
    for (int y = 25; y <= 100; ++y) {
        for (int x = 93; x <= 107; ++x)
            holes += dark(x, y) ? 0 : 1;
    }
    EXPECT_EQ(holes, 0);
    EXPECT_FALSE(dark(50, 60));  // and the ink stays where it belongs
}

// Ink clipped to its card in the software renderer: solid on the card, none beside it.
TEST(StrokePixels, InkClippedToItsCardStopsAtTheCardsEdge) {
    auto device = engine::SdlRenderDevice::Offscreen(200, 200);
    ASSERT_NE(device, nullptr);
    engine::World world(engine::Services{.renderer = device.get()});
    engine::SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 10;  // 10 px a unit

    auto& card = world.CreateObject("Card").AddComponent<engine::QuadRenderer>();
    card.size = {10, 10};  // x 50..150 on screen
    card.color = engine::Color::White();
    auto& line = world.CreateObject("Line").AddComponent<engine::LineRenderer>();
    line.SetWidth(2);
    line.color = engine::Color::Black();
    line.sortingOrder = 1;
    line.SetPositions({{-9, 0, 0}, {9, 0, 0}});
    line.clipTo = &card;
    world.Step(1.0 / 60.0);

    device->Clear(engine::Color{0.5f, 0.7f, 1, 1});
    engine::RenderWorld(world, *device);
    SDL_Surface* s = device->surface();
    auto dark = [s](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return p[0] < 64 && p[1] < 64 && p[2] < 64;
    };
    int onCard = 0;
    int offCard = 0;
    for (int x = 0; x < 200; ++x) {
        const bool inside = x >= 52 && x < 148;
        const bool outside = x < 49 || x > 150;
        if (inside)
            onCard += dark(x, 100) ? 1 : 0;
        if (outside)
            offCard += dark(x, 100) ? 1 : 0;
    }
    EXPECT_EQ(onCard, 96);
    EXPECT_EQ(offCard, 0);
}

}  // namespace
