/*
 * Checks how the canvas scale is derived from the output size, first as a pure function of size
 * and match, then through a live canvas. The second test also converts a point to pixels and back,
 * and resizes the output.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_world.h"

using engine::CanvasScaler;
using engine::Vec2;

namespace {

TEST(CanvasScaler, ScaleBlendsWidthAndHeightLogarithmically) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // A 750 by 1334 screen has scale 1. At 1500 by 667 the width ratio is 2 and the height ratio
    // 0.5; an even blend of their logarithms gives sqrt(2 * 0.5) = 1, where a plain average would
    // give 1.25.
    const Case cases[] = {
        {{750, 1334}, 0.5f, 1.0f},
        {{450, 800}, 0.5f, std::sqrt(0.6f * 800.0f / 1334.0f)},
        {{1080, 1920}, 0.5f, std::sqrt(1.44f * 1920.0f / 1334.0f)},
        {{1500, 667}, 0.5f, 1.0f},  // twice as wide, half as tall
        {{1500, 667}, 0.0f, 2.0f},  // width only
        {{1500, 667}, 1.0f, 0.5f},  // height only
        {{0, 0}, 0.5f, 1.0f},       // a minimised window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.screen.x << " x " << c.screen.y << " match " << c.match);
        CanvasScaler scaler;
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-5f);
    }
}

TEST(CanvasScaler, CanvasUnitsFollowTheOutputSize) {
    UiWorld ui({1080, 1920});
    auto& canvas = *ui.canvasObject.GetComponent<engine::Canvas>();
    float k = canvas.scaleFactor();
    EXPECT_NEAR(k, 1.43963f, 1e-4f);
    EXPECT_NEAR(canvas.size().x, 1080 / k, 1e-3f);
    EXPECT_NEAR(canvas.size().y, 1920 / k, 1e-3f);
    // Canvas centre to pixel centre, canvas y up to pixel y down.
    Vec2 p = canvas.CanvasToScreen({100, 100});
    EXPECT_NEAR(p.x, 540 + 100 * k, 1e-3f);
    EXPECT_NEAR(p.y, 960 - 100 * k, 1e-3f);
    Vec2 back = canvas.ScreenToCanvas(p);
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, 100, 1e-3f);

    // The new scale is expected at once, with no step in between: sqrt(0.6 * 800 / 1334) is about
    // 0.59985.
    ui.device.SetOutputSize({450, 800});
    EXPECT_NEAR(canvas.scaleFactor(), 0.59985f, 1e-4f);
}

}  // namespace
