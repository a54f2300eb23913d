/*
 * Runs tweens through World::Step in frames of a sixtieth of a second and checks where the target
 * is after a known number of them. The tests also cover a tween's first frame, the loss of its
 * target, a sequence on real time, and the easing curves alone.
 */
#include <gtest/gtest.h>

#include "engine/tween.h"
#include "engine/world.h"

using engine::Ease;
using engine::SceneObject;
using engine::World;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(Tween, MoveLocalXEasesOutAndEndsExactly) {
    World world;
    SceneObject& o = world.CreateObject("o");
    bool done = false;
    world.tweens().MoveLocalX(o, 100, 0.5).OnComplete([&] { done = true; });
    for (int i = 0; i < 15; ++i)
        world.Step(kFrame);
    // Halfway in time, ease-out quadratic is three quarters of the way.
    EXPECT_NEAR(o.localPosition().x, 75, 0.01);
    for (int i = 0; i < 15; ++i)
        world.Step(kFrame);
    EXPECT_FLOAT_EQ(o.localPosition().x, 100);
    EXPECT_TRUE(done);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST(Tween, MadeDuringAFrameFirstStepsInTheNext) {
    World world;
    SceneObject& o = world.CreateObject("o");
    world.Step(kFrame);
    world.tweens().MoveLocalX(o, 10, 1.0 / 6.0);
    // Still frame 1: the tween exists but has not moved.
    world.tweens().Advance(kFrame, kFrame, world.time().frameCount);
    EXPECT_FLOAT_EQ(o.localPosition().x, 0);
    // Ten frames make up the full 1/6 s. Reaching 10 here shows that the tween lost none of its
    // time to the frame it was made in.
    for (int i = 0; i < 10; ++i)
        world.Step(kFrame);
    EXPECT_FLOAT_EQ(o.localPosition().x, 10);
}

TEST(Tween, DiesWithItsTarget) {
    World world;
    SceneObject& o = world.CreateObject("o");
    bool done = false;
    world.tweens().ScaleTo(o, {2, 2, 2}, 1).OnComplete([&] { done = true; });
    world.Step(kFrame);
    o.Destroy();
    // 90 frames are 1.5 s, past the tween's 1 s length, so a surviving tween would have called its
    // completion callback.
    for (int i = 0; i < 90; ++i)
        world.Step(kFrame);
    EXPECT_FALSE(done);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST(Tween, SequenceOnRealTimeIgnoresTheTimeScale) {
    World world;
    // Scaled time stands still at 0, so only real time can carry the sequence through its
    // interval.
    world.time().timeScale = 0;
    int fired = 0;
    world.tweens().NewSequence().AppendInterval(0.5).AppendCallback([&] { ++fired; }).SetRealTime();
    int frames = 0;
    // The cap of 100 frames ends the loop if the callback never fires.
    while (!fired && frames < 100) {
        world.Step(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(fired, 1);
}

TEST(Tween, EaseTable) {
    // Worked values: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 *
    // 0.25 = 0.125. OutQuad at 2 must give 1, which shows that t is clamped; the bare formula
    // would fall back to 0.
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {{Ease::Linear, 0.25f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f},
                 {Ease::InQuad, 0.5f, 0.25f},  {Ease::InOutQuad, 0.25f, 0.125f},
                 {Ease::OutBack, 1.0f, 1.0f},  {Ease::OutQuad, 2.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(engine::ApplyEase(c.ease, c.t), c.expected, 1e-6);
    }
}

}  // namespace
