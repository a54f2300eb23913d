/*
 * Tests delayed callbacks together with helpers that remove child objects, look up atlas sprites
 * and read clip lengths. The timer and child tests step a world by hand and check what has
 * happened after a known number of frames. The lookup tests check the returned value and the log
 * side by side, since a failed lookup returns only null or 0 and leaves the details to the log.
 */
#include <gtest/gtest.h>

#include "engine/anim/sample_clips.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "framework/engine_util.h"
#include "framework/time_util.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(SetTimeout, LaterArmedShorterTimerRunsFirstAndNeverInsideTheCall) {
    engine::World world;
    std::vector<std::pair<char, std::uint64_t>> ran;
    // Armed in the order a, b, z but due in the order z, b, a, so the recorded order shows that
    // the delay decides, not the order of the calls.
    TimeUtil::SetTimeout([&] { ran.emplace_back('a', world.time().frameCount); }, 1.0f);
    TimeUtil::SetTimeout([&] { ran.emplace_back('b', world.time().frameCount); }, 0.2f);
    TimeUtil::SetTimeout([&] { ran.emplace_back('z', world.time().frameCount); }, 0.0f);
    // Even a delay of 0 waits for the next step; a callback run inside SetTimeout would already
    // show here.
    EXPECT_TRUE(ran.empty());
    for (int i = 0; i < 70; ++i)
        world.Step(kFrame);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0], std::make_pair('z', std::uint64_t{1}));
    // 0.2 s at 1/60 s a frame is 12 frames, and 1 s is 60.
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
    // 31 frames are about 0.517 s, just past the 0.5 s delay.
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
    // Removal is deferred: the children still count until the step ends, so code that runs in the
    // same frame must expect to see them.
    EXPECT_EQ(parent.childCount(), 3);
    world.Step(kFrame);
    EXPECT_EQ(parent.childCount(), 0);
    EngineUtil::RemoveAllChildren(nullptr);
}

}  // namespace

namespace {

TEST(EngineUtil, AtlasSpriteLooksInTheAtlasFolderAndNamesWhatIsMissing) {
    engine::LogCapture log;
    engine::World world;
    engine::Resources::SetAssetRoot(INKBRAWL_SOURCE_ASSETS);
    EXPECT_NE(EngineUtil::GetAtlasSprite("UI", "btn_fight"), nullptr);
    EXPECT_EQ(EngineUtil::GetAtlasSprite("NoAtlas", "x"), nullptr);
    EXPECT_TRUE(log.Contains("图集：NoAtlas不存在，请检查！"));
    EXPECT_EQ(EngineUtil::GetAtlasSprite("UI", "no_such_picture"), nullptr);
    EXPECT_TRUE(log.Contains("UI 图集中sprite no_such_picture 不存在，请检查！"));
}

TEST(EngineUtil, AnimatorLengthFindsTheClipByName) {
    engine::LogCapture log;
    engine::World world;
    auto& animator = world.CreateObject("model").AddComponent<engine::Animator>();
    animator.controller = sample_clips::SharedSampleClips();
    // Keeps the comparison below from passing with 0 on both sides.
    EXPECT_GT(EngineUtil::GetAnimatorLength(animator, "Atk"), 0);
    EXPECT_FLOAT_EQ(EngineUtil::GetAnimatorLength(animator, "Atk"), animator.GetClipLength("Atk"));
    EXPECT_EQ(EngineUtil::GetAnimatorLength(animator, "Dance"), 0);
    EXPECT_TRUE(log.Contains("Idle"));
}

}  // namespace
