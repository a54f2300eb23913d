/*
 * Checks how buttons react to a press: the scale effect on its own, the same growth built into
 * GButton, and the click sound. The fixture puts a button in the middle of a headless canvas and
 * queues pointer changes at that spot. Push queues one change and steps one frame, so a test's own
 * Step calls count the frames after the one that delivered the change. Scales and played clips are
 * then read directly from the objects.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "services/audio_manager.h"
#include "support/queued_input.h"
#include "support/screen_world.h"
#include "ui/btn_click_audio.h"
#include "ui/btn_scale_effect.h"
#include "ui/g_button.h"

namespace {

class ButtonBehaviourTest : public testing::Test {
  protected:
    ScreenWorld env;
    // A 200 x 100 button in the canvas centre, which is the screen centre (375, 667).
    engine::SceneObject& Button(const std::string& name) {
        engine::SceneObject& o = env.world.CreateObject(name, &env.canvas);
        o.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
        o.AddComponent<engine::Image>();
        return o;
    }
    QueuedInput pending;
    // Attached before a test steps its first frame, so that queued changes reach the world's
    // input.
    void SetUp() override { pending.Attach(env.world); }
    // One pointer change at the button's centre, delivered in the next frame.
    void Push(engine::PointerPhase phase, int finger = 0) {
        pending.push_back({phase, finger, {375, 667}});
        env.Step();
    }
    float ScaleX(engine::SceneObject& o) const { return o.localScale().x; }
};

TEST_F(ButtonBehaviourTest, ScaleEffectStepsByTheFixedTimeStepPerFrame) {
    engine::SceneObject& o = Button("Press");
    o.AddComponent<BtnScaleEffect>();
    env.Step();
    // Entry 0 is the scale in the frame that delivers the press; the other four follow one frame
    // apart.
    std::vector<float> seen;
    Push(engine::PointerPhase::Down);
    seen.push_back(ScaleX(o));
    for (int i = 0; i < 4; ++i) {
        env.Step();
        seen.push_back(ScaleX(o));
    }
    // 1.0 at once, then +1/15 a frame, and 1.2 on the fourth frame.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen[0], 1.0, 1e-5);
    EXPECT_NEAR(seen[1], 1.0667, 1e-3);
    EXPECT_NEAR(seen[2], 1.1333, 1e-3);
    EXPECT_NEAR(seen[3], 1.2, 1e-5);
    EXPECT_NEAR(seen[4], 1.2, 1e-5);

    Push(engine::PointerPhase::Up);
    int frames = 0;
    // Starts after the frame that delivered the release, which is not counted; the limit of 20
    // ends the loop if the scale never comes back.
    while (ScaleX(o) > 1.0f + 1e-6f && frames < 20) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_FLOAT_EQ(ScaleX(o), 1.0f);
}

TEST_F(ButtonBehaviourTest, ReleaseMidPressReturnsFromTheScaleReachedAndHidingResets) {
    engine::SceneObject& o = Button("Press");
    o.AddComponent<BtnScaleEffect>();
    env.Step();
    Push(engine::PointerPhase::Down);
    env.Step();
    // One frame after the press frame, so about 1.0667 and still short of the full 1.2.
    const float reached = ScaleX(o);
    Push(engine::PointerPhase::Up);
    EXPECT_NEAR(ScaleX(o), reached, 1e-3);  // the release starts where the press was
    env.Step(10);
    EXPECT_FLOAT_EQ(ScaleX(o), 1.0f);

    Push(engine::PointerPhase::Down);
    env.Step(4);
    // Four frames after the press the scale is at 1.2. No frame runs between hiding and the check,
    // so the reset has to come from the switch itself and not from a later update.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_FLOAT_EQ(ScaleX(o), 1.0f);
}

TEST_F(ButtonBehaviourTest, GButtonGrowsWhilePressedAndStillClicks) {
    engine::SceneObject& o = Button("BtnGo");
    GButton& button = o.AddComponent<GButton>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    env.Step();
    Push(engine::PointerPhase::Down);
    // 0.1 seconds are 6 frames of 1/60, more than the growth needs to reach 1.2.
    env.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(ScaleX(o), 1.2f);
    Push(engine::PointerPhase::Up);
    env.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(ScaleX(o), 1.0f);
    EXPECT_EQ(clicks, 1);

    // Turned off on a live button: the next press has to leave the scale alone.
    button.scaleAnim = false;
    Push(engine::PointerPhase::Down);
    env.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(ScaleX(o), 1.0f);
}

TEST_F(ButtonBehaviourTest, ClickAudioPlaysTheClickUnlessEffectsAreMuted) {
    engine::SceneObject& audioObject = env.world.CreateObject("AudioManager");
    AudioManager& audio = audioObject.AddComponent<AudioManager>();
    engine::SceneObject& o = Button("BtnSound");
    o.AddComponent<engine::Button>();
    o.AddComponent<BtnClickAudio>();
    env.Step();
    // Recounts all clips played since the start, so after muting the total has to stay at 1 and
    // not reach 2.
    auto clicks = [&] {
        int n = 0;
        for (const auto& p : env.audio.played())
            n += p.clip == "Click" ? 1 : 0;
        return n;
    };
    Push(engine::PointerPhase::Down);
    Push(engine::PointerPhase::Up);
    EXPECT_EQ(clicks(), 1);
    audio.setEffectMuted(true);
    Push(engine::PointerPhase::Down);
    Push(engine::PointerPhase::Up);
    EXPECT_EQ(clicks(), 1);
}

}  // namespace
