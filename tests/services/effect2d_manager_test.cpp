/*
 * Checks that Effect2dManager shows its two effects and plays them from the start, whether they
 * were hidden or still on screen. The fixture puts a hidden object with an animator into each of
 * the manager's slots, and a play method then shows the object in its slot. The shared case table
 * pairs each play method with the slot it must change and the slot it must leave alone. The last
 * test empties the slots in two ways and expects the play methods to do nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "framework/fw.h"
#include "services/effect2d_manager.h"
#include "support/service_world.h"

using engine::SceneObject;

namespace {

// The manager with its two effects, hidden at first; each plays a one-second clip when shown.
class Effect2dManagerTest : public testing::Test {
  protected:
    ServiceWorld env;
    SceneObject& root = env.world.CreateObject("Effect2dManager");
    Effect2dManager& manager = root.AddComponent<Effect2dManager>();

    void SetUp() override {
        manager.ReceiveCoin = Effect("ReceiveCoin");
        manager.RedEff = Effect("RedEff");
    }
    SceneObject& Effect(const std::string& name) {
        SceneObject& o = env.world.CreateObject(name, &root);
        // Hidden before the animator is added, so playOnEnable does not start the clip until the
        // manager shows the object.
        o.SetActive(false);
        // One second long and not looping, so normalized time equals the seconds played: 0.4
        // seconds gives 0.4.
        engine::AnimationClip clip{"Play", 1, false, {}, {}, {}};
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->clips = {clip};
        auto& animator = o.AddComponent<engine::Animator>();
        animator.controller = controller;
        animator.playOnEnable = "Play";
        return o;
    }
    static engine::Animator& AnimatorOf(const engine::Handle<SceneObject>& o) {
        // The handle must refer to a living object with an animator, as neither is checked here.
        return *o->GetComponent<engine::Animator>();
    }
};

using EffectSlot = engine::Handle<SceneObject>& (*)(Effect2dManager&);

// Plain functions rather than member pointers: g++ 12 with the undefined-behaviour sanitizer
// miscompiles a member-pointer call on a reference member.
struct Effect2dCase {
    const char* name;
    void (*play)(Effect2dManager&);
    EffectSlot effect;
    EffectSlot other;
};

// Returns the slot by reference, so a test sees what the manager holds at that moment.
engine::Handle<SceneObject>& CoinSlot(Effect2dManager& m) {
    return m.ReceiveCoin;
}
engine::Handle<SceneObject>& RedSlot(Effect2dManager& m) {
    return m.RedEff;
}

const Effect2dCase kCases[] = {
    {"ReceiveCoin", [](Effect2dManager& m) { m.PlayReceiveCoin(); }, CoinSlot, RedSlot},
    {"RedEff", [](Effect2dManager& m) { m.PlayRedEff(); }, RedSlot, CoinSlot},
};

TEST_F(Effect2dManagerTest, WakesAsTheInstance) {
    EXPECT_EQ(Effect2dManager::I.Get(), &manager);
    EXPECT_EQ(Fw::Effect2d(), &manager);
}

TEST_F(Effect2dManagerTest, PlayShowsAHiddenEffectFromItsStart) {
    for (const Effect2dCase& c : kCases) {
        SCOPED_TRACE(c.name);
        c.play(manager);
        const auto& effect = c.effect(manager);
        EXPECT_TRUE(effect->activeInHierarchy());
        EXPECT_EQ(AnimatorOf(effect).currentClipName(), "Play");
        // Exactly 0, because no step has run since the play call.
        EXPECT_EQ(AnimatorOf(effect).normalizedTime(), 0);
        EXPECT_FALSE(c.other(manager)->activeSelf()) << "the other effect stays as it was";
        // Hidden again, since the next case expects this effect to be the inactive other one.
        effect->SetActive(false);
    }
}

TEST_F(Effect2dManagerTest, PlayingAnEffectThatStillShowsRestartsIt) {
    for (const Effect2dCase& c : kCases) {
        SCOPED_TRACE(c.name);
        c.play(manager);
        env.StepSeconds(0.4);
        const auto& effect = c.effect(manager);
        // The tolerance allows for time moving in whole frames.
        EXPECT_NEAR(AnimatorOf(effect).normalizedTime(), 0.4f, 0.02f);
        // The object is already active, so showing it again would not enable it anew; the clip has
        // to be restarted explicitly.
        c.play(manager);
        EXPECT_TRUE(effect->activeInHierarchy());
        EXPECT_EQ(AnimatorOf(effect).normalizedTime(), 0);
    }
}

TEST_F(Effect2dManagerTest, AnAbsentEffectPlaysNothing) {
    // A copy of the handle, because the slot itself is cleared below and the object must still be
    // reachable for the last check.
    engine::Handle<SceneObject> redEff = manager.RedEff;
    manager.ReceiveCoin->Destroy();
    // The step lets the destruction take effect, after which the handle tests as empty.
    env.Step();
    ASSERT_FALSE(manager.ReceiveCoin);
    EXPECT_NO_THROW(manager.PlayReceiveCoin());
    EXPECT_FALSE(redEff->activeSelf());
    // The second way to be absent: the object still exists, but the slot no longer refers to it.
    manager.RedEff = nullptr;
    EXPECT_NO_THROW(manager.PlayRedEff());
    EXPECT_FALSE(redEff->activeSelf());
}

}  // namespace
