/*
 * Drives an Animator on a child node in a world stepped at 60 frames a second and reads the
 * results off the node's transform. Play poses the node at once, later steps advance the clip's
 * time, and position keys are offsets added to a rest pose. The expected numbers come from the
 * keys in sample_clips, so a change there must be matched here. The last test samples a single
 * track without any world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/sample_clips.h"
#include "engine/log.h"
#include "engine/world.h"

using engine::Animator;
using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class AnimatorTest : public testing::Test {
  protected:
    // Must stay the first member: the references below are initialised from it, in declaration
    // order.
    engine::World world;
    engine::SceneObject& creature = world.CreateObject("Creature");
    engine::SceneObject& model = world.CreateObject("Model", &creature);
    Animator& animator = model.AddComponent<Animator>();

    void SetUp() override {
        // The Animator is already attached here, so the expectations built on 0.25 need the rest
        // pose to be taken later than AddComponent.
        model.SetLocalPosition({0, 0.25f, 0});
        animator.controller = sample_clips::SharedSampleClips();
    }
    void StepSeconds(double seconds) {
        // Rounding keeps the frame that truncation would drop when the quotient lands just under a
        // whole number; 1.2 seconds gives 72 steps.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            world.Step(kFrame);
    }
};

TEST_F(AnimatorTest, ClipsAndTheirLengths) {
    struct Case {
        const char* name;
        float length;
    };
    const Case expected[] = {
        {"Idle", 1.2f}, {"Forward", 0.5f}, {"Back", 0.6f}, {"Atk", 0.5f}, {"Death", 1.0f}};
    const auto clips = animator.clips();
    ASSERT_EQ(clips.size(), std::size(expected));
    for (std::size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(clips[i].name, expected[i].name);
        EXPECT_FLOAT_EQ(clips[i].length, expected[i].length);
        EXPECT_FLOAT_EQ(animator.GetClipLength(expected[i].name), expected[i].length);
    }
    EXPECT_EQ(animator.GetClipLength("Fly"), 0.0f);
    EXPECT_EQ(animator.GetClipLength("atk"), 0.0f);  // names match exactly
}

TEST_F(AnimatorTest, AnUnknownClipLogsOneLineAndChangesNothing) {
    animator.Play("Idle");
    engine::LogCapture log;
    animator.Play("Fly");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Fly"));
    EXPECT_EQ(animator.currentClipName(), "Idle");

    log.Clear();
    Animator& bare = world.CreateObject("Bare").AddComponent<Animator>();
    bare.Play("Idle");  // no controller at all
    // A negative layer on top of the absent controller still gives one line for the call, not two.
    bare.Play("Idle", -1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(bare.currentClipName(), "");
    EXPECT_EQ(bare.currentClipCount(), 0);
}

TEST_F(AnimatorTest, AttackLungesForwardAndReturnsToTheRestPose) {
    EXPECT_EQ(animator.currentClipCount(), 0);
    // The third argument is a fraction of the clip: half of 0.5 s is the key at 0.25 s, with
    // offsets z 0.5 and y 0.05.
    animator.Play("Atk", 0, 0.5f);  // posed at once, at the lunge
    EXPECT_EQ(animator.currentClipCount(), 1);
    EXPECT_NEAR(model.localPosition().z, 0.5f, 1e-4f);
    EXPECT_NEAR(model.localPosition().y, 0.25f + 0.05f, 1e-4f);
    // Runs on from 0.25 s to 0.75 s, past the end, so the time stops at 1 and the last key's zero
    // offset leaves the rest pose.
    StepSeconds(0.5);
    EXPECT_EQ(animator.currentClipName(), "Atk");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.0f);
    EXPECT_NEAR((model.localPosition() - Vec3{0, 0.25f, 0}).Length(), 0.0f, 1e-5f);
    EXPECT_NEAR(model.localScale().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, DeathHoldsItsLastPoseAndIdleLoops) {
    animator.Play("Death");
    StepSeconds(3);
    EXPECT_EQ(animator.currentClipName(), "Death");
    EXPECT_NEAR(model.localEulerAngles().x, -90.0f, 1e-3f);
    EXPECT_NEAR(model.localPosition().y, 0.25f - 0.3f, 1e-4f);

    animator.Play("Idle", 0, 0.25f);
    const Vec3 quarter = model.localPosition();
    // Idle has no rotation track, so the angle has to fall back to the rest pose.
    EXPECT_NEAR(model.localEulerAngles().x, 0.0f, 1e-4f);  // the death pose is gone
    StepSeconds(1.2);                                      // one whole cycle later
    EXPECT_NEAR((model.localPosition() - quarter).Length(), 0.0f, 1e-4f);
    // The time of a looping clip counts whole cycles and doesn't wrap to 0.25.
    EXPECT_NEAR(animator.normalizedTime(), 1.25f, 1e-3f);
}

TEST_F(AnimatorTest, LayersAddUpAndStopReturnsToRest) {
    // A private copy, because the shared controller is const and used by the other tests.
    auto clips = std::make_shared<engine::AnimatorController>(sample_clips::SampleClips());
    engine::AnimationClip raise{"Raise", 1, false, {}, {}, {}};
    // A single key holds at every time, so this layer adds 1 to y wherever its clock stands.
    raise.position.keys = {{0, {0, 1, 0}}};
    clips->clips.push_back(raise);
    animator.controller = clips;
    animator.Play("Atk", 0, 0.5f);
    animator.Play("Raise", 1);
    EXPECT_NEAR(model.localPosition().y, 0.25f + 0.05f + 1.0f, 1e-4f);
    animator.Stop(1);
    animator.Stop(0);
    EXPECT_NEAR((model.localPosition() - Vec3{0, 0.25f, 0}).Length(), 0.0f, 1e-6f);
    EXPECT_EQ(animator.currentClipName(1), "");
}

TEST_F(AnimatorTest, SpeedScalesGameTimeAndARestPoseCanBeTakenAgain) {
    animator.speed = 0.5f;
    animator.Play("Atk");
    StepSeconds(0.5);  // a quarter second of the half-second clip
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-3f);

    animator.Stop();
    model.SetLocalPosition({1, 0.25f, 0});  // moved by something else while idle
    animator.SetRestPose();
    animator.Play("Atk", 0, 0.5f);
    EXPECT_NEAR(model.localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(model.localPosition().z, 0.5f, 1e-4f);
}

TEST(ClipTrackTest, HoldsBeforeAndAfterAndEasesBetweenKeys) {
    engine::ClipTrack track;
    EXPECT_EQ(track.Sample(1, {7, 7, 7}), (Vec3{7, 7, 7}));
    track.keys = {{1, {0, 0, 0}}, {2, {4, 0, 0}}, {4, {4, 8, 0}}};
    struct Case {
        float t;
        Vec3 value;
    };
    // With u the fraction between two keys, the easing is u * u * (3 - 2 * u). At 1.25 u is 0.25,
    // which gives 0.15625 and, times 4, 0.625, where a straight line would give 1. At u = 0.5 both
    // agree, so only this case tells them apart.
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{1.5f, {2, 0, 0}}, Case{1.25f, {0.625f, 0, 0}},
                          Case{3, {4, 4, 0}}, Case{9, {4, 8, 0}}}) {
        SCOPED_TRACE(c.t);
        const Vec3 v = track.Sample(c.t, {});
        EXPECT_NEAR(v.x, c.value.x, 1e-5f);
        EXPECT_NEAR(v.y, c.value.y, 1e-5f);
    }
}

}  // namespace
