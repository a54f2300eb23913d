/*
 * Drives an effect manager through a simulated world and checks the life of an effect: made from a
 * template or taken from a pool on play, then hidden and pooled when its duration ends or it is
 * stopped. The fixture registers two templates and wakes one manager before each test; tests that
 * need another template list wake a second one through the same builder. Tests move time on by
 * stepping the world and read the manager's maps directly between steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/log.h"
#include "framework/fw.h"
#include "services/effect_manager.h"
#include "support/service_world.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// The last part of the template path. The maps and Play take this key, not the full path.
constexpr const char* kKey = "FX_shengchengyan";

// A manager with two effects; each effect plays a one-second clip whenever it is shown, on a
// child, since the manager places the effect's root.
class EffectManagerTest : public testing::Test {
  protected:
    ServiceWorld env;
    EffectManager* manager = nullptr;

    void SetUp() override {
        RegisterEffect("Effect/FX_shengchengyan");
        RegisterEffect("Effect/Spark");
        manager = &Build({"Effect/FX_shengchengyan", "Effect/Spark"});
    }

    // The clip lifts the child by one unit over its second and leaves the root where Play put it.
    // It starts on enabling, so showing a pooled effect again restarts it.
    void RegisterEffect(const std::string& path) {
        env.world.RegisterTemplate(path, [](SceneObject& root) {
            engine::AnimationClip clip{"Play", 1, false, {}, {}, {}};
            clip.position.keys = {{0, {}}, {1, {0, 1, 0}}};
            auto controller = std::make_shared<engine::AnimatorController>();
            controller->clips = {clip};
            auto& animator =
                root.world().CreateObject("Body", &root).AddComponent<engine::Animator>();
            animator.controller = controller;
            animator.playOnEnable = "Play";
        });
    }
    // Hidden while it is set up, so it wakes with its list.
    EffectManager& Build(std::vector<std::string> templates) {
        SceneObject& o = env.world.CreateObject("EffectManager");
        o.SetActive(false);
        auto& m = o.AddComponent<EffectManager>();
        m.templateList = std::move(templates);
        o.SetActive(true);
        return m;
    }
    // at() throws for a key that was never registered, so a missing pool fails the test and does
    // not pass for an empty one.
    std::size_t Idle(const std::string& key) { return manager->poolMap.at(key).size(); }
};

TEST_F(EffectManagerTest, WakesAsTheInstanceWithAnEmptyPoolPerKey) {
    EXPECT_EQ(EffectManager::I.Get(), manager);
    EXPECT_EQ(Fw::Effect(), manager);
    ASSERT_EQ(manager->templateMap.size(), 2u);
    EXPECT_EQ(manager->templateMap.at(kKey), "Effect/FX_shengchengyan");
    EXPECT_EQ(manager->templateMap.at("Spark"), "Effect/Spark");
    EXPECT_EQ(Idle(kKey), 0u);
    EXPECT_EQ(Idle("Spark"), 0u);
}

TEST_F(EffectManagerTest, AnUnknownKeyPlaysNothingAndSaysNothing) {
    engine::LogCapture log;
    // An unregistered name, a full path, a wrong letter case and an empty key: the lookup is
    // exact, so none of them matches.
    for (const char* key : {"FX_Unknown", "Effect/FX_shengchengyan", "fx_shengchengyan", ""}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(manager->Play(key, {}, 1), nullptr);
    }
    EXPECT_EQ(manager->gameObject().childCount(), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(EffectManagerTest, TheFirstPlayMakesTheEffectAtThePositionUnderTheManager) {
    SceneObject* fx = manager->Play(kKey, {-4, 0, 2}, 1);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->parent(), &manager->gameObject());
    EXPECT_EQ(fx->name(), kKey);
    EXPECT_TRUE(fx->activeInHierarchy());
    EXPECT_NEAR((fx->position() - Vec3{-4, 0, 2}).Length(), 0, 1e-5f);
    // No frame has run since Play, so the clip still stands at its beginning.
    EXPECT_EQ(fx->GetComponentInChildren<engine::Animator>()->normalizedTime(), 0);
}

TEST_F(EffectManagerTest, TheEffectGoesBackHiddenToItsPoolAfterItsDuration) {
    SceneObject* fx = manager->Play(kKey, {}, 1);
    // The checks fall at 0.9 s and 1.1 s, on either side of the 1 s duration, with slack for whole
    // frames.
    env.StepSeconds(0.9);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(Idle(kKey), 0u);
    env.StepSeconds(0.2);
    EXPECT_FALSE(fx->activeSelf());
    ASSERT_EQ(Idle(kKey), 1u);
    EXPECT_EQ(manager->poolMap.at(kKey).front().Get(), fx);
    EXPECT_EQ(Idle("Spark"), 0u);
}

// A second play while the first still runs needs an object of its own; after the first is
// back, it is reused and restarted at the new place.
TEST_F(EffectManagerTest, ASecondPlayReusesAnIdleEffectOrMakesAnother) {
    struct Case {
        double after;
        bool reused;
        std::size_t idleAtTheEnd;
    };
    // Against a duration of 1 s, a gap of 2.0 s finds the first effect idle, so one object serves
    // both plays. A gap of 0.5 s finds the pool empty, so a second object is made and both end up
    // idle.
    for (const Case c : {Case{2.0, true, 1}, Case{0.5, false, 2}}) {
        SCOPED_TRACE(c.after);
        EffectManager& m = Build({"Effect/FX_shengchengyan"});
        SceneObject* first = m.Play(kKey, {1, 0, 0}, 1);
        env.StepSeconds(c.after);
        SceneObject* second = m.Play(kKey, {3, 0, 0}, 1);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second == first, c.reused);
        EXPECT_EQ(m.gameObject().childCount(), c.reused ? 1 : 2);
        EXPECT_NEAR(second->position().x, 3, 1e-5f);
        EXPECT_TRUE(second->activeInHierarchy());
        EXPECT_EQ(second->GetComponentInChildren<engine::Animator>()->normalizedTime(), 0);
        // In the 0.5 s case the first effect is now at 1.6 s and the second at 1.1 s, so both
        // timers have run out.
        env.StepSeconds(1.1);
        EXPECT_EQ(m.poolMap.at(kKey).size(), c.idleAtTheEnd);
        m.gameObject().Destroy();
        env.Step();
    }
}

TEST_F(EffectManagerTest, StopPoolsAnEffectOfAKeyAndDestroysAnythingElse) {
    SceneObject* fx = manager->Play(kKey, {}, 1);
    manager->Stop(*fx);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(Idle(kKey), 1u);
    manager->Stop(*fx);  // already idle: still one entry
    EXPECT_EQ(Idle(kKey), 1u);

    SceneObject& stray = env.world.CreateObject("Smoke", &manager->gameObject());
    // The handle turns false once the object is gone, where the plain reference would dangle.
    engine::Handle<SceneObject> strayHandle(stray);
    manager->Stop(stray);
    EXPECT_FALSE(stray.activeSelf());
    env.Step();
    EXPECT_FALSE(strayHandle);
    EXPECT_EQ(Idle(kKey), 1u);
}

TEST_F(EffectManagerTest, AStoppedEffectPlayedAgainKeepsPlayingWhenTheOldTimerRuns) {
    SceneObject* fx = manager->Play(kKey, {}, 1);
    env.StepSeconds(0.5);
    manager->Stop(*fx);
    // The same object must come back, or the old timer would have nothing to disturb.
    ASSERT_EQ(manager->Play(kKey, {}, 1), fx);
    // The first play was due to end at 1.0 s and the replay, begun at 0.5 s, ends at 1.5 s. This
    // check is at 1.2 s and the last one at 1.7 s.
    env.StepSeconds(0.7);  // the first play's timer has run
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(Idle(kKey), 0u);
    env.StepSeconds(0.5);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(Idle(kKey), 1u);
}

TEST_F(EffectManagerTest, ATimerCopesWithAGoneEffectOrAGoneManager) {
    SceneObject* fx = manager->Play(kKey, {}, 1);
    // Compared by handle: a new object may take the destroyed one's address.
    const engine::Handle<SceneObject> first(fx);
    fx->Destroy();
    // Past the 1 s duration, so the timer finds its effect destroyed and must not put it in the
    // pool.
    env.StepSeconds(1.5);
    EXPECT_EQ(Idle(kKey), 0u);
    SceneObject* next = manager->Play(kKey, {}, 1);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(first);
    EXPECT_FALSE(engine::Handle<SceneObject>(next) == first) << "a destroyed effect is not reused";

    manager->gameObject().Destroy();
    // The second play's timer was still pending when the manager went, so it runs out here without
    // one.
    env.StepSeconds(1.5);
    EXPECT_FALSE(EffectManager::I);
    EXPECT_EQ(Fw::Effect(), nullptr);
}

TEST_F(EffectManagerTest, ADuplicateKeyIsLoggedAndStopsTheRegistration) {
    engine::LogCapture log;
    // Paths are registered in list order up to the first repeat: the second path gives a key
    // already taken, so the first keeps it and Spark, behind the repeat, is left out.
    EffectManager& m = Build({"Effect/FX_shengchengyan", "Other/FX_shengchengyan", "Effect/Spark"});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("duplicate effect key \"FX_shengchengyan\""));
    EXPECT_EQ(m.templateMap.size(), 1u);
    EXPECT_EQ(m.templateMap.at(kKey), "Effect/FX_shengchengyan");
    EXPECT_FALSE(m.poolMap.contains("Spark"));
    EXPECT_EQ(m.Play("Spark", {}, 1), nullptr);
    EXPECT_NE(m.Play(kKey, {}, 1), nullptr);
}

TEST_F(EffectManagerTest, AKeyWhoseTemplateIsMissingLogsThePathAndPlaysNothing) {
    // Captures from before the wake until after the play, so the test does not fix which of the
    // two logs the path.
    engine::LogCapture log;
    EffectManager& m = Build({"Effect/Ghost"});
    EXPECT_EQ(m.Play("Ghost", {}, 1), nullptr);
    EXPECT_TRUE(log.Contains("\"Effect/Ghost\""));
    EXPECT_EQ(m.gameObject().childCount(), 0);
}

}  // namespace
