/*
 * Checks the order in which a World wakes, starts, ticks, disables and destroys its components.
 * Recorder components append tagged entries such as "a.Start" to a shared vector, and the tests
 * step the world by hand and compare that vector with an exact sequence. A component added outside
 * a template wakes inside AddComponent, so tests that look only at a frame clear the vector first.
 * The later tests build worlds of their own to check that frame loops stay separate, that a
 * throwing template ends its build, and that worlds have to end newest first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/native_messages.h"
#include "engine/world.h"
#include "support/lifecycle_recorder.h"

using engine::Handle;
using engine::SceneObject;
using engine::World;
using testing::ElementsAre;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class WorldLifecycle : public testing::Test {
  protected:
    std::vector<std::string> calls;  // outlives the world, which reports into it as it dies
    World world;

    LifecycleRecorder& Add(SceneObject& o, const std::string& tag) {
        return o.AddComponent<LifecycleRecorder>(calls, tag);
    }
};

TEST_F(WorldLifecycle, InstantiateBuildsTheTreeThenWakesDepthFirst) {
    world.RegisterTemplate("T/Pair", [&](SceneObject& root) {
        Add(root, "root");
        SceneObject& child = world.CreateObject("child", &root);
        Add(child, "child");
        // Nothing wakes while the template is still being built.
        EXPECT_TRUE(calls.empty());
    });
    SceneObject& made = world.Instantiate("T/Pair");
    // The object is named after the last segment of the template path, so "T/Pair" gives "Pair".
    EXPECT_EQ(made.name(), "Pair");
    // Awake and OnEnable run as a pair for the parent before the child gets either; there are no
    // two separate passes over the tree.
    EXPECT_THAT(calls, ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST_F(WorldLifecycle, FrameOrderIsStartUpdateLateUpdate) {
    SceneObject& o = world.CreateObject("o");
    Add(o, "a");
    // Drops "a.Awake" and "a.OnEnable", which Add has already caused.
    calls.clear();
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_THAT(calls,
                ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(WorldLifecycle, HiddenObjectWakesWhenFirstShown) {
    SceneObject& parent = world.CreateObject("parent");
    // The parent has to be hidden before the recorder is added, or the recorder would wake inside
    // Add.
    parent.SetActive(false);
    SceneObject& child = world.CreateObject("child", &parent);
    auto& rec = Add(child, "c");
    EXPECT_TRUE(calls.empty());
    world.Step(kFrame);
    EXPECT_EQ(rec.updates, 0);
    parent.SetActive(true);
    EXPECT_THAT(calls, ElementsAre("c.Awake", "c.OnEnable"));
    parent.SetActive(false);
    parent.SetActive(true);
    // Awake happens once in a component's life; hiding and showing again brings only OnDisable and
    // OnEnable.
    EXPECT_THAT(calls, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"));
}

TEST_F(WorldLifecycle, DisabledComponentWakesButIsNotEnabledOrTicked) {
    SceneObject& o = world.CreateObject("o");
    // Disabling inside the template works because waking waits for the build to end. On a plain
    // object OnEnable would already have run when Add returned.
    world.RegisterTemplate("T/Off", [&](SceneObject& root) { Add(root, "x").SetEnabled(false); });
    SceneObject& made = world.Instantiate("T/Off", &o);
    world.Step(kFrame);
    EXPECT_THAT(calls, ElementsAre("x.Awake"));
    made.GetComponent<LifecycleRecorder>()->SetEnabled(true);
    world.Step(kFrame);
    // Start waits for the first frame in which the component is enabled, and Awake is not
    // repeated.
    EXPECT_THAT(calls, ElementsAre("x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"));
}

TEST_F(WorldLifecycle, DestroyTakesEffectAtEndOfFrameAndHandlesReadAbsent) {
    SceneObject& o = world.CreateObject("o");
    SceneObject& child = world.CreateObject("kid", &o);
    Add(child, "k");
    // Both handles point below the destroyed object, so they also show that destruction reaches
    // the children and their components.
    Handle<SceneObject> handle(child);
    Handle<LifecycleRecorder> compHandle(child.GetComponent<LifecycleRecorder>());
    world.Step(kFrame);
    calls.clear();

    o.Destroy();
    // Still listed and reachable until the frame ends.
    EXPECT_TRUE(handle);
    EXPECT_EQ(o.Find("kid"), &child);
    world.Step(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(compHandle);
    EXPECT_THROW(compHandle->updates, std::logic_error);
    // The child still gets its Update and LateUpdate in the frame that destroys it; OnDisable and
    // OnDestroy follow them.
    EXPECT_THAT(calls, ElementsAre("k.Update", "k.LateUpdate", "k.OnDisable", "k.OnDestroy"));
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(WorldLifecycle, ComponentAddedAtRunTimeWakesAtOnce) {
    SceneObject& o = world.CreateObject("o");
    Add(o, "late");
    EXPECT_THAT(calls, ElementsAre("late.Awake", "late.OnEnable"));
}

TEST_F(WorldLifecycle, DestroyingOneComponentKeepsItsObject) {
    SceneObject& o = world.CreateObject("o");
    auto& a = Add(o, "a");
    Add(o, "b");
    a.Destroy();
    world.Step(kFrame);
    EXPECT_EQ(o.components().size(), 1u);
    EXPECT_TRUE(Handle<SceneObject>(o));
}

// Removes itself as it wakes, as a second single instance does, and notes what it hears.
class SelfRemoving : public LifecycleRecorder {
  public:
    SelfRemoving(std::vector<std::string>& calls, int& messages)
        : LifecycleRecorder(calls, "second"), messages_(messages) {}

  protected:
    void Awake() override {
        LifecycleRecorder::Awake();
        // Runs while AddComponent is still at work, so the caller gets a reference to a part that
        // is already queued for destruction.
        Destroy();
    }
    bool OnMessage(std::string_view, const std::string&) override {
        ++messages_;
        return true;
    }

  private:
    // Refers to a counter in the test, because the component is gone by the time the count is
    // read.
    int& messages_;
};

TEST_F(WorldLifecycle, APartQueuedForDestructionNeverStartsTicksOrHearsMessages) {
    // Declared before the world, which holds a pointer to it, so the queue is destroyed after the
    // world.
    engine::NativeMessageQueue queue;
    World w{engine::Services{.nativeMessages = &queue}};
    SceneObject& o = w.CreateObject("AdManager");
    int messages = 0;
    auto& part = o.AddComponent<SelfRemoving>(calls, messages);
    Handle<engine::Component> handle(&part);
    queue.Post("AdManager", "AfterPlayVideo", "success");
    w.Step(kFrame);
    // OnEnable never ran, so there is no OnDisable before OnDestroy either.
    EXPECT_THAT(calls, ElementsAre("second.Awake", "second.OnDestroy"));
    EXPECT_EQ(messages, 0);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Handle<SceneObject>(o)) << "only the part goes";
}

}  // namespace

namespace {

// Each world keeps its own frame loop: a second world, or a new one where an ended one
// stood, never ticks the other's components.
TEST(WorldTicks, EachWorldTicksOnlyItsOwnComponents) {
    std::vector<std::string> calls;
    std::optional<World> outer;
    outer.emplace();
    outer->CreateObject("o").AddComponent<LifecycleRecorder>(calls, "outer");
    outer->Step(kFrame);
    {
        World inner;
        inner.CreateObject("i").AddComponent<LifecycleRecorder>(calls, "inner");
        calls.clear();
        inner.Step(kFrame);
        EXPECT_THAT(calls, ElementsAre("inner.Start", "inner.Update", "inner.LateUpdate"));
        calls.clear();
        outer->Step(kFrame);
        // The outer world had its Start in its earlier frame, so it only ticks here, and the
        // living inner world adds nothing.
        EXPECT_THAT(calls, ElementsAre("outer.Update", "outer.LateUpdate"));
    }
    outer.reset();
    // The optional reuses its storage, so the new world stands at the old one's address. Ticks
    // left over from the old world would show up in the sequence below.
    outer.emplace();
    outer->CreateObject("o").AddComponent<LifecycleRecorder>(calls, "again");
    calls.clear();
    outer->Step(kFrame);
    EXPECT_THAT(calls, ElementsAre("again.Start", "again.Update", "again.LateUpdate"));
}

TEST(WorldBuilding, ATemplateThatThrowsLeavesTheWorldOutOfItsBuild) {
    World world;
    world.RegisterTemplate("Broken", [](SceneObject&) { throw std::runtime_error("broken"); });
    EXPECT_THROW(world.Instantiate("Broken"), std::runtime_error);
    // A world stuck in its build would matter later, since nothing wakes while a template is being
    // built.
    EXPECT_FALSE(world.building());
}

#ifndef NDEBUG
// Compiled only where NDEBUG is not defined. The block runs in a child process, which has to die
// with "CurrentWorld" in its error output.
TEST(WorldOrderDeathTest, EndingAnOlderWorldBeforeANewerOneStops) {
    EXPECT_DEATH(
        {
            auto older = std::make_unique<World>();
            World newer;
            older.reset();
        },
        "CurrentWorld");
}
#endif

}  // namespace
