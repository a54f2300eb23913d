/*
 * Checks the rectangle the game is drawn in: the largest of the 750 x 1334 shape that fits the
 * output, centred, in whole pixels. Fixed sizes pin down the rounding and the outputs without a
 * usable area, and a sweep over many sizes tests the general rules. The last test goes through a
 * recording device and a world, where the screen size, the camera and the canvas must all follow
 * the device's game rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/letterbox.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/world.h"
#include "support/recording_render_device.h"

namespace engine {
// Failures name the rectangle.
inline void PrintTo(Rect r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}
}  // namespace engine

using engine::Rect;
using engine::Vec2;

namespace {

TEST(Letterbox, TheGameKeepsItsPortraitShapeCentredInAnyOutput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vec2 output;
        Rect expected;
    };
    // For 1200 x 600 the width is 600 * 750 / 1334 = 337.3, rounded to 337, and the left bar is
    // 863 / 2 = 431.5, cut to 431. At 1366 x 768 the width 431.8 becomes 432, so sizes go to the
    // nearest pixel but positions go down. A single spare pixel, as in 751 x 1334, is filled
    // rather than left as a bar.
    const Case cases[] = {
        {"the reference itself", {750, 1334}, {0, 0, 750, 1334}},
        {"high DPI, twice the pixels", {1500, 2668}, {0, 0, 1500, 2668}},
        {"the default window, a rounding off the shape", {450, 800}, {0, 0, 450, 800}},
        {"a pixel wider than the shape", {751, 1334}, {0, 0, 751, 1334}},
        {"landscape: bars left and right", {1200, 600}, {431, 0, 337, 600}},
        {"a laptop screen", {1366, 768}, {467, 0, 432, 768}},
        {"square", {800, 800}, {175, 0, 450, 800}},
        {"taller than a phone: bars above and below", {750, 2000}, {0, 333, 750, 1334}},
        {"fractional sizes count whole pixels", {1200.7f, 600.9f}, {431, 0, 337, 600}},
        {"one pixel", {1, 1}, {0, 0, 1, 1}},
        {"a thin strip keeps a pixel", {10, 1}, {4, 0, 1, 1}},
        {"zero (minimised)", {0, 0}, {}},
        {"zero width", {0, 600}, {}},
        {"negative", {-750, 1334}, {}},
        {"not a number", {nan, 1334}, {}},
        {"infinite", {inf, 1334}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::GameRect(c.output), c.expected);
    }
}

// A shape with a zero or negative side yields the empty rectangle, even though the output is a
// good one.
TEST(Letterbox, AShapeThatIsNotOneGivesNothing) {
    EXPECT_EQ(engine::Letterbox({800, 800}, {0, 1334}), Rect{});
    EXPECT_EQ(engine::Letterbox({800, 800}, {-1, 2}), Rect{});
    EXPECT_EQ(engine::Letterbox({800, 800}, {1, 1}), (Rect{0, 0, 800, 800}));
    EXPECT_EQ(engine::Letterbox({1000, 500}, {2, 1}), (Rect{0, 0, 1000, 500}));
}

// Over many output sizes: inside the output, touching two opposite edges, centred to the
// pixel, and of the reference shape to within the rounding of one side.
TEST(Letterbox, EveryOutputGetsTheLargestCentredRectangleOfTheShape) {
    const float shape = 750.0f / 1334.0f;
    for (float w = 1; w <= 2000; w += 37) {
        for (float h = 1; h <= 2000; h += 41) {
            const Rect r = engine::GameRect({w, h});
            SCOPED_TRACE(testing::PrintToString(r) + " in " + std::to_string(w) + " x " +
                         std::to_string(h));
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.w, w);
            ASSERT_LE(r.y + r.h, h);
            ASSERT_TRUE(r.w == w || r.h == h) << "not as large as fits";
            // An odd number of spare pixels cannot be split evenly, so the two bars may differ by
            // one, as 431 and 432 do for 1200 x 600.
            ASSERT_LE(std::fabs((w - r.x - r.w) - r.x), 1);
            ASSERT_LE(std::fabs((h - r.y - r.h) - r.y), 1);
            ASSERT_EQ(r.x, std::floor(r.x));
            ASSERT_EQ(r.w, std::floor(r.w));
            // The shape is checked only where there are bars, since an output filled on both sides
            // may be a pixel off it.
            if (r.w == w && r.h < h) {
                ASSERT_LE(std::fabs(r.h - r.w / shape), 1.0f);
            }
            if (r.h == h && r.w < w) {
                ASSERT_LE(std::fabs(r.w - r.h * shape), 1.0f);
            }
        }
    }
}

// The screen the cameras and the UI see is the game rectangle, not the whole output.
TEST(Letterbox, CamerasAndTheCanvasSeeTheGameRectangle) {
    RecordingRenderDevice device({1200, 600});
    engine::World world(engine::Services{.renderer = &device});
    EXPECT_EQ(device.gameRect(), (Rect{431, 0, 337, 600}));
    EXPECT_EQ(engine::ScreenSize(world), (Vec2{337, 600}));

    engine::SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The origin is straight ahead of the camera, so it lands in the middle of 337 x 600; measured
    // over the whole output, x would be 600.
    const engine::Vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 168.5f, 1e-3);
    EXPECT_NEAR(centre.y, 300, 1e-3);

    engine::SceneObject& ui = world.CreateObject("Canvas");
    auto& canvas = ui.AddComponent<engine::Canvas>();
    ui.AddComponent<engine::CanvasScaler>();
    // The reference layout fits whole: its corners reach the game rectangle's corners.
    const Vec2 size = canvas.size();
    EXPECT_NEAR(size.x, 750, 1);
    EXPECT_NEAR(size.y, 1334, 1);
    const Vec2 topLeft = canvas.CanvasToScreen({-375, 667});
    EXPECT_NEAR(topLeft.x, 0, 0.5);
    EXPECT_NEAR(topLeft.y, 0, 0.5);

    // A plain picture of any shape is drawn whole.
    device.SetFraming(engine::Framing::Whole);
    EXPECT_EQ(device.gameRect(), (Rect{0, 0, 1200, 600}));
    // The same world is asked again, so the size must follow the device and not be kept from the
    // start.
    EXPECT_EQ(engine::ScreenSize(world), (Vec2{1200, 600}));
}

}  // namespace
