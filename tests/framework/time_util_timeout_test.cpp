#include <gtest/gtest.h>

#include "engine/world.h"
#include "framework/engine_util.h"
#include "framework/time_util.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(SetTimeout, LaterArmedShorterTimerRunsFirstAndNeverInsideTheCall) {
    engine::World world;
    std::vector<std::pair<char, std::uint64_t>> ran;
    TimeUtil::SetTimeout([&] { ran.emplace_back('a', world.time().frameCount); }, 1.0f);
    TimeUtil::SetTimeout([&] { ran.emplace_back('b', world.time().frameCount); }, 0.2f);
    TimeUtil::SetTimeout([&] { ran.emplace_back('z', world.time().frameCount); }, 0.0f);
    EXPECT_TRUE(ran.empty());
    for (int i = 0; i < 70; ++i)
        world.Step(kFrame);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0], std::make_pair('z', std::uint64_t{1}));
    EXPECT_EQ(ran[1], std::make_pair('b', std::uint64_t{12}));
    EXPECT_EQ(ran[2], std::make_pair('a', std::uint64_t{60}));
}

TEST(SetTimeout, CountsRealTimeAndOutlivesTheObjectThatArmedIt) {
    engine::World world;
    world.time().timeScale = 0;
    engine::SceneObject& armer = world.CreateObject("armer");
    engine::Handle<engine::SceneObject> handle(armer);
    bool sawAbsent = false;
    TimeUtil::SetTimeout([&] { sawAbsent = !handle; }, 0.5f);
    armer.Destroy();
    for (int i = 0; i < 31; ++i)
        world.Step(kFrame);
    EXPECT_TRUE(sawAbsent);
}

TEST(EngineUtil, RemoveAllChildrenDestroysThemAtTheEndOfTheFrame) {
    engine::World world;
    engine::SceneObject& parent = world.CreateObject("p");
    for (int i = 0; i < 3; ++i)
        world.CreateObject("c" + std::to_string(i), &parent);
    EngineUtil::RemoveAllChildren(&parent);
    EXPECT_EQ(parent.childCount(), 3);
    world.Step(kFrame);
    EXPECT_EQ(parent.childCount(), 0);
    EngineUtil::RemoveAllChildren(nullptr);
}

}  // namespace
