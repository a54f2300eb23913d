/*
 * Checks rays cast against box colliders in a small world, and the layer names and masks that
 * filter them. The fixture puts a camera at z -10, and AddBox places named boxes before it; the
 * tests then compare the collider, point, normal and distance of a hit with values worked out by
 * hand. The layer test at the end needs no world.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/world.h"

using engine::BoxCollider;
using engine::Layers;
using engine::Physics;
using engine::Ray;
using engine::SceneObject;
using engine::Vec3;

namespace {

class PhysicsRaycast : public testing::Test {
  protected:
    // The world must stay declared first: members are initialised in order, and the two references
    // below are made from it.
    engine::World world;
    SceneObject& cameraObject = world.CreateObject("DrawCamera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();

    void SetUp() override { cameraObject.SetLocalPosition({0, 0, -10}); }

    BoxCollider& AddBox(const std::string& name, Vec3 position, Vec3 size,
                        const char* layer = "Default") {
        SceneObject& o = world.CreateObject(name);
        o.SetLocalPosition(position);
        o.SetLayer(Layers::NameToLayer(layer));
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
};

TEST_F(PhysicsRaycast, ScreenRayHitsTheDrawingPlaneOnlyThroughTheDrawLayer) {
    BoxCollider& plane = AddBox("DrawPlane", {0, 0, 0}, {20, 20, 0}, "Draw");
    const Vec3 target{1.5f, -2.0f, 0};
    // Going to the screen and back makes the expected hit point independent of the screen size.
    const Vec3 screen = camera.WorldToScreenPoint(target);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});

    auto hit = Physics::Raycast(world, ray, 2000, Layers::GetMask({"Draw"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &plane);
    EXPECT_NEAR(hit->point.x, target.x, 1e-3f);
    EXPECT_NEAR(hit->point.y, target.y, 1e-3f);
    EXPECT_NEAR(hit->point.z, 0.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);

    EXPECT_FALSE(Physics::Raycast(world, ray, 2000, Layers::GetMask({"Default", "UI"})));
    // The plane is at least 10 away from the camera, so a ray of length 5 ends before it.
    EXPECT_FALSE(Physics::Raycast(world, ray, 5, Layers::GetMask({"Draw"})));  // too short
    plane.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(world, ray, 2000));
    // Enabled again first, so that the next miss can only come from the inactive object.
    plane.SetEnabled(true);
    plane.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(world, ray, 2000));
}

TEST_F(PhysicsRaycast, NearestHitWinsWhateverTheSceneOrder) {
    // The far box is made first, so taking the first hit in scene order would give the wrong one.
    BoxCollider& far = AddBox("Far", {0, 0, 5}, {2, 2, 2});
    BoxCollider& near = AddBox("Near", {0, 0, 0}, {2, 2, 2});
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    auto hit = Physics::Raycast(world, ray, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &near);
    // The near box spans z -1 to 1, so a ray from -10 enters after 9; the far one starts at 4,
    // hence 14.
    EXPECT_NEAR(hit->distance, 9.0f, 1e-5f);
    const auto all = Physics::RaycastAll(world, ray, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider.Get(), &far);
    EXPECT_NEAR(all[1].distance, 14.0f, 1e-5f);
}

TEST_F(PhysicsRaycast, BoxesTurnAndScaleWithTheirObject) {
    BoxCollider& box = AddBox("Creature", {0, 0, 0}, {1, 1, 1});
    box.center = {0, 0.5f, 0};
    SceneObject& o = box.gameObject();
    o.SetLocalScale({4, 2, 1});
    // Scaled and turned, the half sizes are 0.5 along world x, 1 along y and 2 along z.
    o.SetLocalEulerAngles({0, 90, 0});  // its long x side now runs along world z
    struct Case {
        Ray ray;
        bool hits;
        float distance;
    };
    const Case cases[] = {
        {{{0, 0.5f, -10}, {0, 0, 1}}, true, 8.0f},   // half of 4 along z
        {{{0.6f, 0.5f, -10}, {0, 0, 1}}, false, 0},  // world x half size is 0.5
        {{{0, 2.1f, -10}, {0, 0, 1}}, false, 0},     // centre lifted by 0.5 * 2: top at 2
        {{{0, 1.9f, -10}, {0, 0, 1}}, true, 8.0f},  {{{-10, 1, 0}, {1, 0, 0}}, true, 9.5f},
        {{{0, 1, 0}, {0, 0, 1}}, true, 0.0f},   // starting inside
        {{{0, 1, -10}, {0, 0, -1}}, false, 0},  // pointing away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.ray.origin.x << "," << c.ray.origin.y << ","
                                        << c.ray.origin.z);
        auto hit = Physics::Raycast(world, c.ray, 100);
        ASSERT_EQ(hit.has_value(), c.hits);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        }
    }
}

TEST_F(PhysicsRaycast, AFlatBoxServesAsAPlaneAndADegenerateRayHitsNothing) {
    AddBox("Plane", {0, 0, 3}, {10, 10, 0});
    // The distance is in world units, not in multiples of the direction: from z -1 to 3 is 4,
    // though the direction has length 2.
    auto hit = Physics::Raycast(world, {{1, 1, -1}, {0, 0, 2}}, 100);  // any length works
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(world, {{1, 1, -1}, {0, 0, 0}}, 100));
}

TEST(LayersTest, NamesMasksAndUnknownNames) {
    struct Case {
        const char* name;
        int layer;
    };
    for (const Case& c :
         {Case{"Default", 0}, Case{"UI", 5}, Case{"Draw", 8}, Case{"Nope", -1}, Case{"", -1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer);
    }
    EXPECT_EQ(Layers::LayerToName(8), "Draw");
    EXPECT_EQ(Layers::LayerToName(40), "");
    engine::LogCapture log;
    // The unknown name adds no bit and costs one log line, while the names around it still count.
    EXPECT_EQ(Layers::GetMask({"Draw", "Nope", "UI"}), (1u << 8) | (1u << 5));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Nope"));
    // Layer 8 already belongs to Draw, and 32 lies past the last bit of a 32-bit mask.
    EXPECT_THROW(Layers::Define(8, "Other"), std::invalid_argument);
    EXPECT_THROW(Layers::Define(32, "Other"), std::out_of_range);
    // The -1 of an unknown name becomes an empty mask instead of a shift by a negative count.
    EXPECT_EQ(Layers::MaskOf(-1), 0u);
}

}  // namespace
