/*
 * Checks the camera's conversions between world and screen points, and which camera a world takes
 * as its main one. The tests place camera components in a World and compare projected points with
 * pixel positions worked out by hand, or with the point that went in. Screen points carry pixels
 * in x and y and the depth in front of the camera in z, which the way back to the world needs. The
 * later tests add what else moves the picture: parent transform, output size and viewport.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/vector_math.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/world.h"
#include "support/recording_render_device.h"

using engine::Camera;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// Distance from a point to a ray's line.
float DistanceToRay(const engine::Ray& ray, Vec3 p) {
    // The cross product's length is the distance only for a unit direction. It measures to the
    // whole line, so points behind the origin count as near too.
    return engine::Cross(p - ray.origin, ray.direction).Length();
}

struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vec3 cameraPosition;
    Vec3 cameraEuler;
    Vec3 cameraScale;
    Vec3 point;
};

void PrintTo(const ProjectionCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraProjection : public testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjection, ScreenPointOfAWorldPointCastsARayThroughIt) {
    const ProjectionCase& c = GetParam();
    World world;
    engine::SceneObject& o = world.CreateObject("Camera");
    o.SetLocalPosition(c.cameraPosition);
    o.SetLocalEulerAngles(c.cameraEuler);
    o.SetLocalScale(c.cameraScale);
    Camera& camera = o.AddComponent<Camera>();
    camera.orthographic = c.orthographic;

    const Vec3 screen = camera.WorldToScreenPoint(c.point);
    // The point has to lie beyond the near plane, or the ray checks below would say nothing about
    // it.
    ASSERT_GT(screen.z, camera.nearClipPlane);
    const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
    EXPECT_LT(DistanceToRay(ray, c.point), 1e-3f);
    // DistanceToRay would accept a ray pointing the wrong way, so the point must also lie ahead of
    // the origin.
    EXPECT_GT(Dot(c.point - ray.origin, ray.direction), 0.0f);
    // And back: the screen point at the point's depth is the point.
    const Vec3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_LT((back - c.point).Length(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProjection,
    testing::Values(
        ProjectionCase{"Ahead", false, {0, 0, -10}, {}, {1, 1, 1}, {0, 0, 0}},
        ProjectionCase{"OffCentre", false, {0, 0, -10}, {}, {1, 1, 1}, {2.5f, -1.5f, 3}},
        ProjectionCase{"TurnedRig", false, {3, 4, -12}, {10, -25, 5}, {1, 1, 1}, {1, 2, 0}},
        ProjectionCase{"ScaledObject", false, {0, 3, -20}, {}, {2, 3, 0.5f}, {-4, 1, 0}},
        ProjectionCase{"Flat", true, {0, 0, -10}, {}, {1, 1, 1}, {1.5f, 2, 4}},
        ProjectionCase{"FlatTurned", true, {1, 1, -8}, {0, 30, 0}, {1, 1, 1}, {0.5f, -1, 2}}),
    [](const testing::TestParamInfo<ProjectionCase>& p) { return p.param.name; });

class CameraScreen : public testing::Test {
  protected:
    World world;
    // Declared after world because its initializer calls MakeCamera, which creates the object in
    // world.
    Camera& camera = MakeCamera();

    Camera& MakeCamera() {
        engine::SceneObject& o = world.CreateObject("Camera");
        o.SetLocalPosition({0, 0, -10});
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraScreen, ScreenIsTheReferenceSizeWithoutARenderer) {
    EXPECT_EQ(engine::ScreenSize(world), (Vec2{750, 1334}));
    const Vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 375, 1e-3);
    EXPECT_NEAR(centre.y, 667, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-5);
    // Screen y points down, world y up.
    EXPECT_LT(camera.WorldToScreenPoint({0, 1, 0}).y, 667);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 375);
}

TEST_F(CameraScreen, VerticalFieldOfViewSpansTheOutputHeight) {
    camera.fieldOfView = 90;  // half height at depth 10 is 10 units
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 10, 0}).y, 0, 1e-2);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, -10, 0}).y, 1334, 1e-2);
    camera.orthographic = true;
    camera.orthographicSize = 2;
    // The orthographic size is half the view's height in world units, so y 2 is the top edge even
    // at depth 60.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 2, 50}).y, 0, 1e-2);
}

// A battle rig: the rig follows the fight, its child camera's local z is the zoom.
TEST(CameraRig, ChildCameraFollowsTheRigAndItsLocalZZooms) {
    World world;
    engine::SceneObject& rig = world.CreateObject("MainCamera");
    rig.SetLocalPosition({2, 3, 0});
    engine::SceneObject& child = world.CreateObject("Camera", &rig);
    Camera& camera = child.AddComponent<Camera>();
    // Pixels between two points one unit apart in the z 0 plane, measured anew at each call from
    // where the child stands then.
    auto widthOfOneUnit = [&] {
        return camera.WorldToScreenPoint({3, 3, 0}).x - camera.WorldToScreenPoint({2, 3, 0}).x;
    };
    child.SetLocalPosition({0, 0, -20.0f / 3.0f});
    const Vec3 centre = camera.WorldToScreenPoint({2, 3, 0});
    EXPECT_NEAR(centre.x, 375, 1e-3);
    EXPECT_NEAR(centre.y, 667, 1e-3);
    const float near = widthOfOneUnit();
    child.SetLocalPosition({0, 0, -20});
    // The depth went from 20/3 to 20, so a unit looks three times narrower; the ratio cancels the
    // pixel scale.
    EXPECT_NEAR(near / widthOfOneUnit(), 3.0f, 1e-3f);
    rig.SetLocalPosition({5, 3, 0});
    EXPECT_NEAR(camera.WorldToScreenPoint({5, 3, 0}).x, 375, 1e-3);
}

TEST(CameraOutput, FollowsTheRendererSizeAndTheViewport) {
    // Declared before the world, which is given its address, so that it is destroyed after the
    // world.
    RecordingRenderDevice device({400, 800});
    device.SetFraming(engine::Framing::Whole);  // the whole output, not letterboxed
    World world(engine::Services{.renderer = &device});
    engine::SceneObject& o = world.CreateObject("Camera");
    o.SetLocalPosition({0, 0, -10});
    Camera& camera = o.AddComponent<Camera>();
    EXPECT_EQ(engine::ScreenSize(), (Vec2{400, 800}));
    Vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 200, 1e-3);
    EXPECT_NEAR(centre.y, 400, 1e-3);

    camera.rect = {0.5f, 0.0f, 0.5f, 0.5f};  // the top right quarter
    // The viewport spans x 200 to 400 and y 0 to 400, counted from the top, so its centre is (300,
    // 200).
    centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 300, 1e-3);
    EXPECT_NEAR(centre.y, 200, 1e-3);
    const engine::Ray ray = camera.ScreenPointToRay({300, 200});
    EXPECT_LT(DistanceToRay(ray, {0, 0, 0}), 1e-4f);
}

TEST(CameraMain, PrefersTheMarkedCameraAndSkipsHiddenOnes) {
    World world;
    EXPECT_FALSE(Camera::Main(world));
    engine::SceneObject& a = world.CreateObject("A");
    Camera& first = a.AddComponent<Camera>();
    engine::SceneObject& b = world.CreateObject("B");
    Camera& marked = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world).Get(), &first);
    marked.isMain = true;
    EXPECT_EQ(Camera::Main(world).Get(), &marked);
    // The mark stays set, but a camera on an inactive object is passed over. Disabling the other
    // component below leaves no camera at all.
    b.SetActive(false);
    EXPECT_EQ(Camera::Main(world).Get(), &first);
    first.SetEnabled(false);
    EXPECT_FALSE(Camera::Main(world));
}

}  // namespace
