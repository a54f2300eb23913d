/*
 * Checks the EngineUtil helpers that clear an object's children, fetch atlas sprites and look up
 * the length of an animation clip. Failed lookups return null or zero instead of throwing, so the
 * tests also read the captured log for the message.
 */
#include <gtest/gtest.h>

#include "engine/anim/sample_clips.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "framework/engine_util.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(EngineUtil, RemoveAllChildrenDestroysThemAtTheEndOfTheFrame) {
    engine::World world;
    engine::SceneObject& parent = world.CreateObject("p");
    for (int i = 0; i < 3; ++i)
        world.CreateObject("c" + std::to_string(i), &parent);
    EngineUtil::RemoveAllChildren(&parent);
    // Removal is only queued, so code that runs in the same frame still counts the old children.
    EXPECT_EQ(parent.childCount(), 3);
    world.Step(kFrame);
    EXPECT_EQ(parent.childCount(), 0);
    // A null parent is accepted and nothing happens.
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
    // Here the atlas exists and only the sprite is missing, so the message names both.
    EXPECT_EQ(EngineUtil::GetAtlasSprite("UI", "no_such_picture"), nullptr);
    EXPECT_TRUE(log.Contains("UI 图集中sprite no_such_picture 不存在，请检查！"));
}

TEST(EngineUtil, AnimatorLengthFindsTheClipByName) {
    engine::LogCapture log;
    engine::World world;
    auto& animator = world.CreateObject("model").AddComponent<engine::Animator>();
    animator.controller = sample_clips::SharedSampleClips();
    EXPECT_GT(EngineUtil::GetAnimatorLength(animator, "Atk"), 0);
    EXPECT_FLOAT_EQ(EngineUtil::GetAnimatorLength(animator, "Atk"), animator.GetClipLength("Atk"));
    EXPECT_EQ(EngineUtil::GetAnimatorLength(animator, "Dance"), 0);
    // The message for the missing "Dance" mentions a clip that the controller does have.
    EXPECT_TRUE(log.Contains("Idle"));
}

}  // namespace
