#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/polygon_collider_2d.h"
#include "engine/world.h"

using engine::PolygonCollider2D;
using engine::Vec2;

namespace {

class PolygonColliderTest : public testing::Test {
  protected:
    engine::World world;
    engine::SceneObject& object = world.CreateObject("Shape");
    PolygonCollider2D& poly = object.AddComponent<PolygonCollider2D>();

    void SetUp() override {
        // An L with a square hole in its foot.
        poly.SetPath(0, {{0, 0}, {4, 0}, {4, 1.5f}, {1.5f, 1.5f}, {1.5f, 4}, {0, 4}});
        poly.SetPath(1, {{2.5f, 0.5f}, {3.5f, 0.5f}, {3.5f, 1}, {2.5f, 1}});
    }
};

TEST_F(PolygonColliderTest, PointsInsideOutsideOnEdgesAndInHoles) {
    struct Case {
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, true},  {{1, 3.5f}, true},   {{3.8f, 0.2f}, true},
        {{3, 3}, false},       {{-0.1f, 2}, false}, {{2, 1.6f}, false},  // the notch
        {{3, 0.75f}, false},                                             // in the hole
        {{4, 0.75f}, true},                                              // on the outer edge
        {{0, 0}, true},                                                  // on a corner
        {{2.5f, 0.75f}, true},                                           // on the hole's edge
        {{5, 0}, false},  // level with a vertex, outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(poly.ContainsLocal(c.p), c.inside);
    }
}

TEST_F(PolygonColliderTest, WorldPointsGoThroughTheObjectsTransformAndOffset) {
    object.SetLocalPosition({10, 0, 5});
    object.SetLocalScale({100, 100, 1});
    object.SetLocalEulerAngles({0, 0, 90});  // local x now points up
    // World (10 - 100 y, 100 x) is local (x, y).
    EXPECT_TRUE(poly.OverlapPoint({10 - 350, 50}));    // local (0.5, 3.5): the upright arm
    EXPECT_FALSE(poly.OverlapPoint({10 - 300, 300}));  // local (3, 3): the notch
    EXPECT_FALSE(poly.OverlapPoint({10 - 100, -50}));  // local (-0.5, 1)
    poly.offset = {-10, -10};
    EXPECT_FALSE(poly.OverlapPoint({10 - 350, 50}));
    EXPECT_TRUE(poly.OverlapPoint({10 + 650, -950}));  // local (-9.5, -6.5) less the offset
}

TEST_F(PolygonColliderTest, PathsByIndex) {
    EXPECT_EQ(poly.pathCount(), 2);
    EXPECT_EQ(poly.GetPath(1).size(), 4u);
    EXPECT_THROW(poly.GetPath(2), std::out_of_range);
    poly.SetPath(3, {{0, 0}, {1, 0}});  // fills the gap with an empty path
    EXPECT_EQ(poly.pathCount(), 4);
    EXPECT_TRUE(poly.GetPath(2).empty());
    EXPECT_TRUE(poly.ContainsLocal({0.5f, 0.5f}));  // short paths enclose nothing
    EXPECT_THROW(poly.SetPath(-1, {}), std::out_of_range);
}

}  // namespace
