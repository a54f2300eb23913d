/*
 * Checks that Reset multiplies path 0 of the collider on the same object in place, leaves an equal
 * path in pos_save, and only logs the object's name when there is no collider to scale.
 */
#include <gtest/gtest.h>

#include <vector>

#include "drawing/ugui_polygon_collider.h"
#include "engine/log.h"
#include "support/service_world.h"

namespace {

TEST(UGUIPolygonColliderTest, EachResetScalesThePathByItsFactor) {
    ServiceWorld env;
    engine::SceneObject& o = env.world.CreateObject("Shape");
    auto& collider = o.AddComponent<engine::PolygonCollider2D>();
    collider.SetPath(0, {{0.5f, -1}, {2, 0.25f}, {-0.01f, 3}});
    collider.SetPath(1, {{1, 1}});
    auto& scaler = o.AddComponent<UGUIPolygonCollider>();
    scaler.Reset();
    scaler.Reset();
    // Two resets compound to a factor of 10000, 100 for each: 0.5 becomes 50 and then 5000, -0.01
    // becomes -1 and then -100.
    const std::vector<engine::Vec2> expected{{5000, -10000}, {20000, 2500}, {-100, 30000}};
    ASSERT_EQ(collider.GetPath(0).size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(collider.GetPath(0)[i].x, expected[i].x, 1e-2);
        EXPECT_NEAR(collider.GetPath(0)[i].y, expected[i].y, 1e-2);
    }
    EXPECT_EQ(scaler.pos_save, collider.GetPath(0));
    EXPECT_EQ(collider.GetPath(1), (std::vector<engine::Vec2>{{1, 1}}));  // other paths stay
}

TEST(UGUIPolygonColliderTest, WithoutACollierPathItLogsAndChangesNothing) {
    ServiceWorld env;
    engine::SceneObject& o = env.world.CreateObject("Bare");
    auto& scaler = o.AddComponent<UGUIPolygonCollider>();
    engine::LogCapture log;
    scaler.Reset();
    EXPECT_TRUE(scaler.pos_save.empty());
    EXPECT_TRUE(log.Contains("Bare"));
}

}  // namespace
