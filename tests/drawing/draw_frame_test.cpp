/*
 * Checks that DrawFrameOnCanvas describes, as an origin and a scale, where the line frame appears
 * on the screen. Points placed with it are cast back through the drawing camera and must land
 * where they started.
 */
#include <cmath>

#include "canvas_session.h"
#include "drawing/draw_frame.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"

namespace {

using DrawFrameTest = CanvasSession;

TEST_F(DrawFrameTest, ACanvasPointFromTheFrameCastsBackOntoTheSameLineFramePoint) {
    const auto frame = DrawFrameOnCanvas();
    ASSERT_TRUE(frame.has_value());
    // The icon fills most of the width, in the upper part of the screen.
    EXPECT_GT(frame->scale * 512, 500);
    EXPECT_LT(frame->scale * 512, 750);
    // The icon is 512 units high, so its edges lie 256 scaled units from the origin; the lower one
    // must stay above 0.7 * 1334, about 934.
    EXPECT_GT(frame->originY - frame->scale * 256, 60);
    EXPECT_LT(frame->originY + frame->scale * 256, 0.7f * 1334);

    const engine::Vec3 points[] = {{0, 0, 0}, {200, -150, 0}, {-256, 256, 0}, {33.3f, 250, 0}};
    for (const engine::Vec3& p : points) {
        SCOPED_TRACE(p.x);
        // Canvas y points down, the line frame's up.
        const engine::Vec2 onCanvas{frame->originX + p.x * frame->scale,
                                    frame->originY - p.y * frame->scale};
        const engine::Ray ray = canvas().mainCamera->ScreenPointToRay(onCanvas);
        const auto hit =
            engine::Physics::Raycast(session.world(), ray, DrawCanvas::kRayDistance,
                                     engine::Layers::MaskOf(engine::Layers::NameToLayer("Draw")));
        ASSERT_TRUE(hit.has_value());
        const engine::Vec3 back = canvas().lineParent->worldToLocal().TransformPoint(hit->point);
        // The round trip may be off by less than one line unit.
        EXPECT_LT(std::hypot(back.x - p.x, back.y - p.y), 1.0);
    }
}

TEST_F(DrawFrameTest, AbsentOnceTheDrawingCameraIsHidden) {
    canvas().mainCamera->gameObject().SetActive(false);
    EXPECT_FALSE(DrawFrameOnCanvas().has_value());
}

}  // namespace
