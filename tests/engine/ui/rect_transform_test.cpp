/*
 * Checks how RectTransform turns anchors, pivot, size delta and anchored position into a rectangle
 * and canvas corners. Most tests put a child under a 200 x 100 parent centred on the canvas, whose
 * corners are therefore (-100, -50) and (100, 50). Size is the span between the anchors plus the
 * size delta, and the pivot sits at the anchored position measured from the anchors. Later tests
 * resize the parent, move the anchors or run a tween, and check which of these values stay put and
 * which follow.
 */
#include <gtest/gtest.h>

#include "engine/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_world.h"

using engine::Axis;
using engine::RectTransform;
using engine::UiRect;
using engine::Vec2;

namespace {

// Compares with a tolerance, as positions pass through several float steps and may miss the exact
// value slightly.
void ExpectVec(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// One row of inputs and expected results. rect is measured from the pivot, so its x and y are zero
// or negative in these rows, while lowerLeft is the same corner seen from the canvas centre.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    UiRect rect;     // in its own units
    Vec2 lowerLeft;  // in canvas units; the parent is 200 x 100 centred on the canvas
};

TEST(RectTransformLayout, RectAndCornersFollowAnchorsPivotAndSize) {
    // For "upper right corner" the anchor is (100, 50) and the pivot lands at (95, 45); 40 back
    // from there is (55, 5), while the rect starts at (-40, -40). For "stretched with inset" the
    // span of 200 x 100 plus (-20, -10) gives 180 x 90.
    const LayoutCase cases[] = {
        {"centre point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {50, 20},
         {10, 5},
         {-25, -10, 50, 20},
         {-15, -5}},
        {"lower left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {50, 20},
         {0, 0},
         {0, 0, 50, 20},
         {-100, -50}},
        {"stretched with inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {-90, -45, 180, 90},
         {-90, -45}},
        {"upper right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {40, 40},
         {-5, -5},
         {-40, -40, 40, 40},
         {55, 5}},
        {"horizontal band",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 30},
         {0, 0},
         {-100, 0, 200, 30},
         {-100, 0}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row, so no layout carries over from the row before.
        UiWorld ui;
        auto& parent = ui.Element("Parent", nullptr, {0, 0}, {200, 100});
        auto& child = ui.world.CreateObject("Child", &parent);
        auto& rt = child.AddComponent<RectTransform>();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(rt.rect(), c.rect);
        ExpectVec(rt.canvasCorners()[0], c.lowerLeft);
        ExpectVec(rt.canvasCentre(),
                  {c.lowerLeft.x + c.rect.width / 2, c.lowerLeft.y + c.rect.height / 2});
        ExpectVec(rt.anchoredPosition(), c.anchoredPosition);
    }
}

// The call takes the wanted final size and solves for the size delta. With anchors 200 x 100
// apart, 50 x 70 needs (50 - 200, 70 - 100) = (-150, -30). With the anchors on one point the delta
// is the size itself.
TEST(RectTransformLayout, SizeWithCurrentAnchorsKeepsTheAnchors) {
    UiWorld ui;
    auto& parent = ui.Element("Parent", nullptr, {0, 0}, {200, 100});
    auto& stretched = *ui.Element("Stretched", &parent, {0, 0}, {0, 0}, {0, 0}, {1, 1})
                           .GetComponent<RectTransform>();
    auto& point = *ui.Element("Point", &parent, {0, 0}, {10, 10}).GetComponent<RectTransform>();

    stretched.SetSizeWithCurrentAnchors(Axis::Horizontal, 50);
    stretched.SetSizeWithCurrentAnchors(Axis::Vertical, 70);
    point.SetSizeWithCurrentAnchors(Axis::Horizontal, 80);
    EXPECT_FLOAT_EQ(stretched.width(), 50);
    EXPECT_FLOAT_EQ(stretched.height(), 70);
    ExpectVec(stretched.sizeDelta(), {-150, -30});
    ExpectVec(stretched.anchorMax(), {1, 1});
    EXPECT_FLOAT_EQ(point.width(), 80);
    EXPECT_FLOAT_EQ(point.height(), 10);

    // A wider parent widens the stretched child by the same amount; the point child keeps its size.
    parent.GetComponent<RectTransform>()->SetSizeDelta({400, 100});
    // The delta of -150 is kept, so the width becomes 400 - 150 = 250.
    EXPECT_FLOAT_EQ(stretched.width(), 250);
    EXPECT_FLOAT_EQ(point.width(), 80);
}

TEST(RectTransformLayout, OffsetsPlaceTheEdgesFromTheAnchorCorners) {
    UiWorld ui;
    auto& parent = ui.Element("Parent", nullptr, {0, 0}, {200, 100});
    auto& rt = *ui.Element("Panel", &parent, {0, 0}, {10, 10}).GetComponent<RectTransform>();
    // Also spreads the anchors to the parent's corners; the element began as a 10 x 10 box on a
    // single point. The insets are 10 left, 20 below, 30 right and 40 above, hence 200 - 40 = 160
    // wide and 100 - 60 = 40 high.
    rt.Stretch({10, 20}, {-30, -40});
    EXPECT_FLOAT_EQ(rt.width(), 160);
    EXPECT_FLOAT_EQ(rt.height(), 40);
    ExpectVec(rt.offsetMin(), {10, 20});
    ExpectVec(rt.offsetMax(), {-30, -40});
    // Lower left is (-100 + 10, -50 + 20) and upper right is (100 - 30, 50 - 40).
    ExpectVec(rt.canvasCorners()[0], {-90, -30});
    ExpectVec(rt.canvasCorners()[2], {70, 10});
}

TEST(RectTransformPlacement, LocalXMirrorsTheAnchoredPositionSoTweensMoveInCanvasUnits) {
    UiWorld ui;
    // Stretched over the canvas with no size of its own, so the point it is anchored around is the
    // canvas centre and local x equals anchored x.
    auto& view = ui.Element("View", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto& rt = *view.GetComponent<RectTransform>();
    float w = ui.canvasObject.GetComponent<RectTransform>()->width();
    ASSERT_FLOAT_EQ(w, 750);
    rt.SetAnchoredPosition({w, 0});
    EXPECT_FLOAT_EQ(view.localPosition().x, 750);
    // One full canvas width to the right of the screen centre (375, 667), as a screen waiting to
    // slide in would be.
    ExpectVec(*engine::ScreenCenterOf(view), {375 + 750, 667});

    ui.world.tweens().MoveLocalX(view, 0, 0.2);
    // Fourteen ticks outlast the 0.2 tween, so the end position is reached. The tween writes local
    // x, and the anchored position has to follow.
    ui.Step(14);
    ExpectVec(rt.anchoredPosition(), {0, 0});
    ExpectVec(*engine::ScreenCenterOf(view), {375, 667});
}

TEST(RectTransformPlacement, AParentResizeKeepsTheAnchoredPosition) {
    UiWorld ui;
    auto& parent = ui.Element("Parent", nullptr, {0, 0}, {200, 100});
    // Anchored to the parent's lower left corner, so a resize moves the child along with that
    // corner.
    auto& child = ui.Element("Child", &parent, {10, 10}, {20, 20}, {0, 0}, {0, 0});
    auto& rt = *child.GetComponent<RectTransform>();
    ExpectVec(rt.canvasCorners()[0], {-100, -50});  // pivot centre: 10 - 10 from the corner

    parent.GetComponent<RectTransform>()->SetSizeDelta({400, 300});
    ExpectVec(rt.anchoredPosition(), {10, 10});
    // The corner moved to (-200, -150), and the child keeps the same offset from it.
    ExpectVec(rt.canvasCorners()[0], {-200, -150});
}

TEST(RectTransformPlacement, ChangingAnchorsKeepsTheAnchoredPosition) {
    UiWorld ui;
    auto& parent = ui.Element("Parent", nullptr, {0, 0}, {200, 100});
    auto& rt = *ui.Element("Child", &parent, {5, 5}, {20, 20}).GetComponent<RectTransform>();
    // The anchor moves from the centre to the upper right corner while the stored offset (5, 5)
    // stays. The child therefore jumps on the canvas instead of holding its place.
    rt.SetAnchors({1, 1}, {1, 1});
    ExpectVec(rt.anchoredPosition(), {5, 5});
    ExpectVec(rt.canvasCorners()[0], {100 + 5 - 10, 50 + 5 - 10});
}

}  // namespace
