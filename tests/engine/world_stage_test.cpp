/*
 * Checks stage loading, the errors for unknown names, and the transform and hierarchy rules of
 * scene objects. LoadStage only makes a request: the end of that frame removes the old stage's
 * unmarked objects, and the next frame builds and wakes the new ones. The stage tests share a
 * fixture with two registered stages, while the transform and hierarchy tests use a bare world.
 */
#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "engine/world.h"
#include "support/lifecycle_recorder.h"

using engine::Handle;
using engine::SceneObject;
using engine::World;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class WorldStages : public testing::Test {
  protected:
    std::vector<std::string> calls;
    World world;

    void SetUp() override {
        // Registration order sets the stage index: "Boot" is 0 and "Main" is 1.
        world.RegisterStage("Boot", [this](World& w) {
            SceneObject& keep = w.CreateObject("Keeper");
            keep.AddComponent<LifecycleRecorder>(calls, "keeper");
            keep.DontDestroyOnLoad();
            w.CreateObject("Temp").AddComponent<LifecycleRecorder>(calls, "temp");
        });
        world.RegisterStage("Main", [this](World& w) {
            w.CreateObject("Arena").AddComponent<LifecycleRecorder>(calls, "arena");
        });
    }
};

TEST_F(WorldStages, StageLoadKeepsMarkedObjectsAndWakesTheNewOnesNextFrame) {
    world.LoadStage("Boot");
    world.Step(kFrame);
    ASSERT_NE(world.FindObject("Temp"), nullptr);
    EXPECT_EQ(world.activeStageIndex(), 0);
    Handle<SceneObject> temp(world.FindObject("Temp"));

    world.LoadStage("Main");
    // Nothing changes before the frame ends.
    EXPECT_TRUE(temp);
    world.Step(kFrame);
    EXPECT_FALSE(temp);
    EXPECT_NE(world.FindObject("Keeper"), nullptr);
    // The switch takes two frames: after the first one the old objects are gone and the stage name
    // has changed, but "Arena" is not built yet.
    EXPECT_EQ(world.FindObject("Arena"), nullptr);
    EXPECT_EQ(world.activeStageName(), "Main");

    calls.clear();
    world.Step(kFrame);
    ASSERT_NE(world.FindObject("Arena"), nullptr);
    // The kept object still ticks in this frame, so a first entry from the arena shows that waking
    // comes before the updates.
    EXPECT_EQ(calls.front(), "arena.Awake");
    EXPECT_EQ(world.activeStageIndex(), 1);
}

TEST_F(WorldStages, UnknownNamesAreClearErrors) {
    // Caught by hand instead of with EXPECT_THROW, because the message has to contain the missing
    // name.
    try {
        world.LoadStage("Nowhere");
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos);
    }
    try {
        world.Instantiate("UI/View/Missing");
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("UI/View/Missing"), std::string::npos);
    }
}

TEST(SceneTransform, WorldPositionFollowsParentScaleAndRotation) {
    World world;
    SceneObject& parent = world.CreateObject("p");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    parent.SetLocalEulerAngles({0, 0, 90});
    SceneObject& child = world.CreateObject("c", &parent);
    child.SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then the parent's position: (1, 0, 0) becomes (2, 0, 0),
    // turns by 90 degrees to (0, 2, 0), and ends at (10, 2, 0).
    const engine::Vec3 p = child.position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    child.SetPosition({0, 0, 0});
    EXPECT_NEAR(child.position().x, 0, 1e-5);
    EXPECT_NEAR(child.position().y, 0, 1e-5);
}

TEST(SceneHierarchy, ChildrenByNameIndexAndPath) {
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& a = world.CreateObject("a", &root);
    SceneObject& b = world.CreateObject("b", &a);
    EXPECT_EQ(root.Find("a/b"), &b);
    // Find does not search deeper levels by bare name; a grandchild needs its path.
    EXPECT_EQ(root.Find("b"), nullptr);
    EXPECT_EQ(&root.GetChild(0), &a);
    EXPECT_THROW(root.GetChild(1), std::out_of_range);
    b.SetParent(&root);
    EXPECT_EQ(root.childCount(), 2);
    // A reparented child goes to the end of the list, so "a" keeps index 0.
    EXPECT_EQ(b.siblingIndex(), 1);
    // The root would become a child of its own child, and such a cycle is refused.
    EXPECT_THROW(root.SetParent(&b), std::invalid_argument);
}

}  // namespace
