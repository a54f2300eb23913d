/*
 * Checks the guide mask's geometry, its pointer handling and when it rebuilds its mesh. Init hides
 * the mask, Play fits the TargetArea child to a target and shows the mask, and later steps follow
 * that child if it moves. The hole is kept as _targetMin and _targetMax in canvas units from the
 * centre, and both the mesh and the pointer test agree with it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/ui_builder.h"
#include "drawing/guide_mask.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_raycaster.h"
#include "support/screen_world.h"

namespace {

using engine::Vec2;

// A full-screen mask over a 200 x 100 button whose centre is 100 units right of and 300 above
// the canvas centre, i.e. at screen pixel (475, 367).
class GuideMaskTest : public testing::Test {
  protected:
    // Declared first because the members below are created in its world.
    ScreenWorld env;
    engine::SceneObject& button = env.world.CreateObject("Button", &env.canvas);
    engine::SceneObject& maskObject = env.Layer("Mask");
    GuideMask& mask = maskObject.AddComponent<GuideMask>();

    GuideMaskTest() {
        content::Rect(button, {0.5f, 0.5f}, {100, 300}, {200, 100});
        button.AddComponent<engine::Image>();
        env.world.CreateObject("TargetArea", &maskObject).AddComponent<engine::RectTransform>();
        mask.Init();
        env.Step();
    }
    const engine::RectTransform& Target() { return *button.GetComponent<engine::RectTransform>(); }
};

TEST_F(GuideMaskTest, InitHidesTheMaskAndPlayCutsTheHoleOverTheTarget) {
    EXPECT_EQ(GuideMask::I.Get(), &mask);
    EXPECT_FALSE(maskObject.activeSelf());
    mask.Play(Target());
    EXPECT_TRUE(maskObject.activeSelf());
    // The centre (100, 300) less and plus half of 200 x 100 gives (0, 250) to (200, 350).
    EXPECT_NEAR(mask._targetMin.x, 0, 1e-3);
    EXPECT_NEAR(mask._targetMin.y, 250, 1e-3);
    EXPECT_NEAR(mask._targetMax.x, 200, 1e-3);
    EXPECT_NEAR(mask._targetMax.y, 350, 1e-3);

    const engine::UiMesh& mesh = mask.mesh();
    const Vec2 expected[] = {{-375, -667}, {0, 250},   {200, 250}, {375, -667},
                             {200, 350},   {375, 667}, {0, 350},   {-375, 667}};
    ASSERT_EQ(mesh.positions.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(mesh.positions[static_cast<std::size_t>(i)].x, expected[i].x, 1e-3);
        EXPECT_NEAR(mesh.positions[static_cast<std::size_t>(i)].y, expected[i].y, 1e-3);
    }
    // Vertices 0, 3, 5 and 7 are the screen's corners and 1, 2, 4 and 6 the hole's. Each group of
    // six indices fills one side: below, right, above, left.
    EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3,
                                              6, 7, 5, 5, 4, 6, 7, 6, 1, 1, 0, 7}));
}

TEST_F(GuideMaskTest, PointersPassOnlyThroughTheHole) {
    mask.Play(Target());
    env.Step();
    struct Case {
        const char* name;
        Vec2 screen;
        bool maskTakesIt;
    };
    const Case cases[] = {
        {"centre of the hole", {475, 367}, false},
        {"inside near a corner", {377, 319}, false},
        {"just left of the hole", {370, 367}, true},
        {"far below", {375, 1200}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A valid location means the mask takes the pointer itself; inside the hole it declines,
        // and the raycast goes on to the button.
        EXPECT_EQ(mask.IsRaycastLocationValid(c.screen), c.maskTakesIt);
        const engine::Graphic* top = engine::RaycastUi(env.world, c.screen);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(&top->gameObject(), c.maskTakesIt ? &maskObject : &button);
    }
}

TEST_F(GuideMaskTest, TheMeshIsRebuiltOnlyWhenTheHoleMoves) {
    mask.Play(Target());
    (void)mask.mesh();
    // The mesh is fetched before each reading of the counter, so that a pending rebuild is already
    // included.
    const int builds = mask.rebuildCount();
    engine::SceneObject& area = *maskObject.Find("TargetArea");
    // A shift of a millionth of a unit does not count as a move.
    area.SetLocalPosition(area.localPosition() + engine::Vec3{1e-6f, 0, 0});
    env.Step();
    (void)mask.mesh();
    EXPECT_EQ(mask.rebuildCount(), builds);
    area.SetLocalPosition(area.localPosition() + engine::Vec3{10, 0, 0});
    env.Step();
    (void)mask.mesh();
    EXPECT_EQ(mask.rebuildCount(), builds + 1);
    EXPECT_NEAR(mask._targetMin.x, 10, 1e-3);

    area.SetActive(false);  // a hidden target closes the hole to a point
    env.Step();
    EXPECT_EQ(mask._targetMin, (Vec2{0, 0}));
    EXPECT_EQ(mask._targetMax, (Vec2{0, 0}));
}

TEST(GuideMaskWithoutTargetArea, PlayClosesTheMaskInsteadOfShowingIt) {
    ScreenWorld env;
    engine::SceneObject& o = env.Layer("Mask");
    GuideMask& mask = o.AddComponent<GuideMask>();
    engine::SceneObject& target = env.world.CreateObject("Target", &env.canvas);
    content::Rect(target, {0.5f, 0.5f}, {0, 0}, {100, 100});
    mask.Init();
    // Capturing starts after Init, so the message found must come from Play.
    engine::LogCapture log;
    mask.Play(*target.GetComponent<engine::RectTransform>());
    EXPECT_FALSE(o.activeSelf());
    EXPECT_TRUE(log.Contains("TargetArea"));
}

}  // namespace
