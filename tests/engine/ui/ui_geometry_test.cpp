/*
 * Checks the conversions between canvas units, output pixels and local frames, and how a rect
 * transform derives its anchored position from a local one. Canvas units count from the centre
 * with y up, while output pixels count from the upper left corner with y down, so the expected
 * values flip the sign of y.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_world.h"

using engine::RectTransform;
using engine::Vec2;

namespace {

TEST(ScreenGeometry, CentreAndRectangleInOutputPixels) {
    UiWorld ui({1500, 2668});  // scale 2
    auto& parent = ui.Element("Panel", nullptr, {0, 0}, {300, 200});
    auto& button = ui.Element("Button", &parent, {-10, -20}, {60, 40}, {1, 1}, {1, 1});
    std::optional<Vec2> centre = engine::ScreenCenterOf(button);
    ASSERT_TRUE(centre);
    // (150 - 10, 100 - 20) in canvas units from the centre, y up.
    EXPECT_FLOAT_EQ(centre->x, 750 + 140 * 2);
    // 80 units up are 160 pixels above the middle row: 1334 - 160 = 1174.
    EXPECT_FLOAT_EQ(centre->y, 1334 - 80 * 2);
    std::optional<engine::Rect> r = engine::ScreenRectOf(button);
    ASSERT_TRUE(r);
    // The left edge is 140 - 30 = 110 units right of the centre and the top edge 80 + 20 = 100
    // above it. The size of 60 x 40 doubles to 120 x 80.
    EXPECT_EQ(*r, (engine::Rect{750 + 110 * 2, 1334 - 100 * 2, 120, 80}));

    // The canvas itself is the whole output.
    EXPECT_EQ(*engine::ScreenRectOf(ui.canvasObject), (engine::Rect{0, 0, 1500, 2668}));
}

TEST(ScreenGeometry, HiddenOrNonUiObjectsHaveNoPlaceOnScreen) {
    UiWorld ui;
    auto& panel = ui.Element("Panel", nullptr, {0, 0}, {300, 200});
    auto& child = ui.Element("Child", &panel, {0, 0}, {10, 10});
    // This one is under a canvas but has no rect transform; the next has a rect transform but no
    // canvas.
    auto& plain = ui.world.CreateObject("Plain", &panel);
    auto& outside = ui.world.CreateObject("Outside");
    outside.AddComponent<RectTransform>();
    EXPECT_FALSE(engine::ScreenCenterOf(plain));
    EXPECT_FALSE(engine::ScreenCenterOf(outside));  // no canvas above it
    panel.SetActive(false);
    EXPECT_FALSE(engine::ScreenCenterOf(child));
    EXPECT_FALSE(engine::ScreenRectOf(child));
}

TEST(ScreenGeometry, ScreenPointsMapIntoLocalFramesAndBounds) {
    UiWorld ui;
    // Stretched over the whole canvas, so its local origin is the screen's centre, pixel (375,
    // 667).
    auto& mask = ui.Element("Mask", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto& target = ui.Element("Target", nullptr, {100, -200}, {80, 60});
    std::optional<Vec2> p = engine::ScreenToLocal(mask, {375 + 100, 667 + 200});
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 100);
    EXPECT_FLOAT_EQ(p->y, -200);
    std::optional<engine::UiRect> b = engine::BoundsRelativeTo(mask, target);
    ASSERT_TRUE(b);
    // The lower left corner: 100 - 40 = 60 and -200 - 30 = -230.
    EXPECT_EQ(*b, (engine::UiRect{60, -230, 80, 60}));
    EXPECT_TRUE(engine::RectContainsScreenPoint(target, {375 + 100, 667 + 200}));
    EXPECT_FALSE(engine::RectContainsScreenPoint(target, {375, 667}));

    mask.SetLocalScale({0, 1.2f, 0});  // collapsed: nothing maps into it
    EXPECT_FALSE(engine::ScreenToLocal(mask, {375, 667}));
}

TEST(RectTransformPlacement, ALocalPositionSetBeforeLayoutIsKept) {
    UiWorld ui;
    auto& parent = ui.Element("Parent", nullptr, {0, 0}, {200, 100});
    parent.GetComponent<RectTransform>()->SetPivot({0, 0});
    auto& area = ui.world.CreateObject("Area", &parent);
    // The order matters: the position is there before the rect transform, which must take it over
    // and not reset it.
    area.SetLocalPosition({30, 40, 0});
    auto& rt = area.AddComponent<RectTransform>();
    EXPECT_EQ(area.localPosition(), (engine::Vec3{30, 40, 0}));
    // Anchored at the parent's centre (100, 50 from its lower-left pivot).
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{-70, -10}));
    area.SetLocalPosition({5, 6, 0});
    // Later moves are converted the same way: 5 - 100 = -95 and 6 - 50 = -44.
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{-95, -44}));
}

}  // namespace
