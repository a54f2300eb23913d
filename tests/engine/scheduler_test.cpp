/*
 * Steps a World in fixed frames of a sixtieth of a second and checks when delayed calls and
 * coroutine routines run, and when they stop. Waiter is the component under test: its routine logs
 * a line before and after each wait, so the log's size tells how far it got. The last test makes
 * an Update and a delayed call throw and checks that the remaining work still runs.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/world.h"

using engine::Component;
using engine::NextFrame;
using engine::Routine;
using engine::SceneObject;
using engine::WaitSeconds;
using engine::World;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Waiter : Component {
    std::vector<std::string> log;
    // The text is taken by value, so the coroutine keeps its own copy across the waits. A
    // reference to the caller's temporary would dangle after the first one.
    Routine WaitThenNote(double seconds, std::string what) {
        log.push_back("begin " + what);
        co_await WaitSeconds{seconds};
        log.push_back("after " + what);
        co_await NextFrame{};
        log.push_back("next " + what);
    }
};

// Returns the number of steps taken until done holds, counting from 1, or -1 if the limit runs
// out. The check follows each step, so at least one frame always runs.
int FramesUntil(World& world, const std::function<bool()>& done, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
        world.Step(kFrame);
        if (done())
            return i;
    }
    return -1;
}

TEST(Scheduler, InvokeRunsAfterItsDelayAndLapsesWithItsComponent) {
    World world;
    SceneObject& o = world.CreateObject("o");
    auto& w = o.AddComponent<Waiter>();
    int calls = 0;
    w.Invoke([&] { ++calls; }, 0.5f);
    // 0.5 s at 60 frames a second is 30 frames.
    EXPECT_EQ(FramesUntil(world, [&] { return calls > 0; }), 30);

    w.Invoke([&] { ++calls; }, 0.5f);
    o.Destroy();
    // 60 frames are twice the delay, so a call that outlived its object would have raised the
    // count to 2.
    for (int i = 0; i < 60; ++i)
        world.Step(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, RoutineRunsToItsFirstWaitAtOnceThenResumes) {
    World world;
    auto& w = world.CreateObject("o").AddComponent<Waiter>();
    w.StartRoutine(w.WaitThenNote(1.0, "a"));
    EXPECT_EQ(w.log, std::vector<std::string>{"begin a"});
    EXPECT_EQ(FramesUntil(world, [&] { return w.log.size() == 2; }), 60);
    world.Step(kFrame);
    EXPECT_EQ(w.log.back(), "next a");
    EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

TEST(Scheduler, StopAllRoutinesStopsOnlyThatComponents) {
    World world;
    auto& a = world.CreateObject("a").AddComponent<Waiter>();
    auto& b = world.CreateObject("b").AddComponent<Waiter>();
    a.StartRoutine(a.WaitThenNote(0.1, "a"));
    b.StartRoutine(b.WaitThenNote(0.1, "b"));
    a.StopAllRoutines();
    for (int i = 0; i < 20; ++i)
        world.Step(kFrame);
    // Only "begin a" is there, logged inside StartRoutine before the stop. The other routine had
    // time for all three lines: 0.1 s is about 6 frames of the 20.
    EXPECT_EQ(a.log.size(), 1u);
    EXPECT_EQ(b.log.size(), 3u);
}

TEST(Scheduler, RoutineOfADestroyedComponentNeverResumes) {
    World world;
    SceneObject& o = world.CreateObject("o");
    auto& w = o.AddComponent<Waiter>();
    // Read only before Destroy, as the vector belongs to the component. Afterwards the test asks
    // the scheduler instead.
    std::vector<std::string>* log = &w.log;
    w.StartRoutine(w.WaitThenNote(0.1, "x"));
    EXPECT_EQ(log->size(), 1u);
    o.Destroy();
    for (int i = 0; i < 20; ++i)
        world.Step(kFrame);
    EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

}  // namespace

namespace {

struct Faulty : engine::Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("broken on purpose");
    }
};

TEST(FrameLoop, AFaultInOneComponentIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    World world;
    auto& bad = world.CreateObject("bad").AddComponent<Faulty>();
    auto& good = world.CreateObject("good").AddComponent<Waiter>();
    int calls = 0;
    good.Invoke([&] { ++calls; }, 0);
    good.Invoke([] { throw std::runtime_error("call fails"); }, 0);
    world.Step(kFrame);
    // The second step shows that a component that threw is still updated, while the delayed call
    // does not repeat.
    world.Step(kFrame);
    EXPECT_EQ(bad.updates, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("error in Update of \"bad\": broken on purpose"));
    EXPECT_TRUE(log.Contains("call fails"));
}

}  // namespace
