/*
 * Draws strokes into a 200 by 200 offscreen surface and judges the result by reading its pixels.
 * Each test builds a world with an orthographic camera and a black line, steps it once, clears the
 * device, renders the world and then counts dark pixels where ink must or must not be. The camera
 * shows 20 units on 200 pixels with the world origin at the centre, so world (x, y) lands at
 * screen (100 + 10x, 100 - 10y). The pixel ranges and tolerances below all depend on that scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    // Declared before the world, which gets only a raw pointer to it, so that the device is
    // destroyed after the world.
    auto device = engine::SdlRenderDevice::Offscreen(200, 200, engine::Framing::Whole);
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
    // Nine points along the x axis up to the origin, then eight going up. The second loop starts
    // at 1 so that the corner point is not entered twice.
    for (int i = -8; i <= 0; ++i)
        points.push_back({static_cast<float>(i), 0, 0});
    for (int i = 1; i <= 8; ++i)
        points.push_back({0, static_cast<float>(i), 0});
    line.SetPositions(points);
    world.Step(1.0 / 60.0);

    device->Clear(engine::Color::White());
    engine::RenderWorld(world, *device);
    SDL_Surface* s = device->surface();
    // Rows lie pitch bytes apart, which can be more than 4 * width, so the row offset must use
    // pitch. The three tested bytes share one limit, so their channel order does not matter.
    auto dark = [s](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return p[0] < 64 && p[1] < 64 && p[2] < 64;
    };
    int holes = 0;
    // The horizontal arm, well inside its 20 px width: y 92..108 on screen.
    for (int y = 93; y <= 107; ++y) {
        // The arm starts at world x -8, which is pixel 20; starting at 25 keeps the check clear of
        // the stroke's end.
        for (int x = 25; x <= 100; ++x)
            holes += dark(x, y) ? 0 : 1;
    }
    // The vertical arm going up from the corner.
    for (int y = 25; y <= 100; ++y) {
        for (int x = 93; x <= 107; ++x)
            holes += dark(x, y) ? 0 : 1;
    }
    EXPECT_EQ(holes, 0);
    // This pixel is 40 above the horizontal arm and 50 left of the vertical one. Without it a
    // surface that is dark all over would pass.
    EXPECT_FALSE(dark(50, 60));  // and the ink stays where it belongs
}

// Ink clipped to its card in the software renderer: solid on the card, none beside it.
TEST(StrokePixels, InkClippedToItsCardStopsAtTheCardsEdge) {
    auto device = engine::SdlRenderDevice::Offscreen(200, 200, engine::Framing::Whole);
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
    // Runs from pixel 10 to 190, past the card on both sides, so ink would show beside the card if
    // the clip had no effect.
    line.SetPositions({{-9, 0, 0}, {9, 0, 0}});
    line.clipTo = &card;
    world.Step(1.0 / 60.0);

    // Neither this background nor the white card has all three channels below 64, so a dark pixel
    // can only be ink.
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
        // Columns 49 to 51 and 148 to 150 are in neither group, which leaves room for rounding at
        // the card's edges. The inner group is 148 - 52 = 96 columns, the exact count expected
        // below.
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

// Strokes of every shape a hand draws, read back from the software renderer: solid ink
// wherever a pixel lies well inside half the width of the polyline, none well outside. Runs
// along the pixel grid are the ones its rectangle shortcut used to crack.
struct PixelCase {
    const char* name;
    float width;
    std::vector<engine::Vec3> points;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PixelCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a path of count points, and so count - 1 segments, from (-6, -6). The heading changes
// before each step: by minus half of turn when i is a multiple of 3, otherwise by the full turn.
// With start at 45 and turn at 90 degrees, the first three segments head 0, 90 and 180 degrees.
std::vector<engine::Vec3> Turning(float start, float step, float turn, int count) {
    std::vector<engine::Vec3> points;
    engine::Vec3 p{-6, -6, 0};
    float angle = start;
    for (int i = 0; i < count; ++i) {
        points.push_back(p);
        angle += turn * (i % 3 == 0 ? -0.5f : 1.0f);
        p = p + engine::Vec3{step * std::cos(angle), step * std::sin(angle), 0};
    }
    return points;
}

class StrokePixelShapes : public testing::TestWithParam<PixelCase> {};

TEST_P(StrokePixelShapes, InkIsSolidInsideAndStopsAtTheEdge) {
    const PixelCase& c = GetParam();
    auto device = engine::SdlRenderDevice::Offscreen(200, 200, engine::Framing::Whole);
    ASSERT_NE(device, nullptr);
    engine::World world(engine::Services{.renderer = device.get()});
    engine::SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 10;  // 10 px a unit
    auto& line = world.CreateObject("Line").AddComponent<engine::LineRenderer>();
    line.SetWidth(c.width);
    line.color = engine::Color::Black();
    line.SetPositions(c.points);
    world.Step(1.0 / 60.0);
    device->Clear(engine::Color::White());
    engine::RenderWorld(world, *device);
    device->Present();

    SDL_Surface* s = device->surface();
    // Distance from p to the nearest segment of the polyline. Clamping t keeps the nearest point
    // on the segment: for one from (0, 0) to (2, 0) and p = (3, 1), t is 6 / 4, cut to 1, giving
    // the distance to the end point. A segment of zero length takes t = 0 instead of dividing by
    // zero.
    const auto distance = [&](engine::Vec3 p) {
        float best = 1e9f;
        for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
            const engine::Vec3 a = c.points[i], ab = c.points[i + 1] - a;
            const float l = ab.SqrMagnitude();
            const float t = l > 0 ? std::clamp(Dot(p - a, ab) / l, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, (p - (a + ab * t)).Length());
        }
        return best;
    };
    const float half = c.width / 2;
    const float slack = 0.15f;  // a pixel and a half: edges round to whole pixels
    // Opaque lines are drawn wider by kPadPixels in total; half of that falls on each side, turned
    // into units at 10 px each.
    const float pad = 0.5f * engine::LineRenderer::kPadPixels / 10;
    int holes = 0, spills = 0, ink = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const bool dark = p[0] < 64 && p[1] < 64 && p[2] < 64;
            // The pixel's centre in world units, with y flipped because rows count downwards:
            // pixel (100, 100) becomes (0.05, -0.05).
            const float d = distance({(static_cast<float>(x) + 0.5f - 100) / 10,
                                      (100 - static_cast<float>(y) - 0.5f) / 10, 0});
            ink += dark ? 1 : 0;
            // Pixels between the two limits are not judged. At width 1.6 ink is required closer
            // than 0.65 and forbidden beyond 0.95 plus the pad. A width of 0.3 or less would leave
            // no pixel to check for holes.
            holes += d < half - slack && !dark ? 1 : 0;
            spills += d > half + pad + slack && dark ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 500);
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(spills, 0);
}

// HalfPixelGrid puts its points on pixel halves: y 2.05 is screen row 79.5. A new case must stay
// within the visible -10 to 10 units, and its name becomes part of the test name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StrokePixelShapes,
    testing::Values(PixelCase{"GridSteps",
                              1.6f,
                              {{-8, -4, 0},
                               {-6, -4, 0},
                               {-4, -4, 0},
                               {-4, 0, 0},
                               {0, 0, 0},
                               {0, 6, 0},
                               {7, 6, 0},
                               {7, -7, 0}}},
                    PixelCase{"HalfPixelGrid",
                              1.0f,
                              {{-7.05f, 2.05f, 0}, {-3.05f, 2.05f, 0}, {5.05f, 2.05f, 0}}},
                    PixelCase{"Diagonals", 1.2f, Turning(0.7853982f, 2, 1.5707963f, 12)},
                    PixelCase{"SharpTurns", 2.0f, Turning(0.3f, 3, 2.6f, 10)},
                    PixelCase{"TinyTurns", 1.4f, Turning(0.2f, 0.4f, 0.002f, 40)},
                    PixelCase{"ShortSteps", 3.0f, Turning(1.0f, 0.3f, 0.4f, 40)}),
    [](const testing::TestParamInfo<PixelCase>& p) { return p.param.name; });

}  // namespace
