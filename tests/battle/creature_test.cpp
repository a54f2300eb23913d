#include <gtest/gtest.h>

#include <cmath>

#include "battle/battle_fixture.h"
#include "engine/random.h"
#include "framework/event_manager.h"

namespace {

constexpr int kPig = 16;
constexpr int kDog = 11;
constexpr int kSheep = 20;

TEST(CreatureNumbers, SpeedAndKnockBackGrowWithUpgradesUpToTheirCaps) {
    struct Case {
        float speedLevel, attackLevel;
        float speed, knockBack;  // with basicSpeed 2 and a knock-back range of 2 ... 2
    };
    const Case cases[] = {
        {1, 1, 2, 2},
        {6, 3, 3, 3.2f},
        {11, 8, 4, 6},
        {20, 20, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "speedLevel " << c.speedLevel << ", attackLevel " << c.attackLevel);
        BattleFixture f;
        f.state->speedLevel = c.speedLevel;
        f.state->attackLevel = c.attackLevel;
        f.Fight(kPig, {kDog});
        Creature& p = f.player();
        p.atkDisMin = p.atkDisMax = 2;
        EXPECT_NEAR(p.speed(), c.speed, 1e-5);
        EXPECT_NEAR(p.atkDis(), c.knockBack, 1e-5);
        // Enemies take the same upgrades.
        f.enemy(0).atkDisMin = f.enemy(0).atkDisMax = 2;
        EXPECT_NEAR(f.enemy(0).atkDis(), c.knockBack, 1e-5);
    }
}

TEST(CreatureArena, ATargetBeyondTheEdgeSinksAndDiesOnce) {
    struct Case {
        float x;
        bool dies;
    };
    for (const Case c :
         {Case{7.5f, false}, Case{-7.5f, false}, Case{7.5001f, true}, Case{-7.5001f, true}}) {
        SCOPED_TRACE(c.x);
        BattleFixture f;
        f.Fight(kPig, {kDog, kSheep});  // two enemies: one death does not decide the level
        Creature& e = f.enemy(0);
        e.toPosition.x = c.x;
        f.env.Step();
        EXPECT_EQ(e.isDeath, c.dies);
        if (!c.dies) {
            EXPECT_FLOAT_EQ(e.toPosition.y, 0);
            continue;
        }
        EXPECT_EQ(e.curClipName, "Death");
        const float y = e.toPosition.y;
        EXPECT_LT(y, 0);
        f.env.StepSeconds(1);
        EXPECT_NEAR(e.toPosition.y, y - 1, 0.03) << "sinks one unit a second";
        EXPECT_LT(e.gameObject().position().y, 0);
        EXPECT_EQ(f.endViewsOpened, 0) << "the other enemy still stands";
    }
}

TEST(CreatureSteering, HeldButtonsWalkAndNeverPassAnEnemy) {
    BattleFixture f;
    f.Fight(kPig, {kDog});
    f.SkipWait();
    Creature& p = f.player();
    Creature& e = f.enemy(0);
    f.state->isDownBtnRight = true;
    const float start = p.toPosition.x;
    f.env.StepSeconds(0.5);
    EXPECT_NEAR(p.toPosition.x - start, p.speed() * 0.5f, 0.05);
    EXPECT_EQ(p.curClipName, "Forward");

    // The enemy stands inside the player: the player's target stays behind its near face.
    // (The enemy is kept still, so its face does not move between the tick and the check.)
    e.aiNextHandleTime = 1e9f;
    e.aiNextAniTime = 0;
    BattleFixture::Place(e, p.x() + 0.2f);
    for (int i = 0; i < 30; ++i) {
        f.env.Step();
        const float face = e.x() - e.BodyDepth(0) / 2 - p.BodyDepth(0) / 2;
        ASSERT_LE(p.toPosition.x, face + 1e-4f) << "frame " << i;
    }
    // A fallen enemy blocks as well: its body stands where it fell until the stage clears it.
    e.isDeath = true;
    for (int i = 0; i < 10; ++i) {
        f.env.Step();
        const float face = e.x() - e.BodyDepth(0) / 2 - p.BodyDepth(0) / 2;
        ASSERT_LE(p.toPosition.x, face + 1e-4f) << "fallen, frame " << i;
    }

    // Both buttons: "Forward" plays, but the target moves towards -x.
    f.state->isDownBtnLeft = true;
    BattleFixture::Place(e, 6);
    BattleFixture::Place(p, 0);
    p.nextCheckClipTime = 0;
    p.curClipName = "Idle";
    f.env.Step();
    EXPECT_EQ(p.curClipName, "Forward");
    EXPECT_LT(p.toPosition.x, 0);

    // No button: idle, and no clamp (the target may stay inside an enemy).
    f.state->isDownBtnLeft = f.state->isDownBtnRight = false;
    BattleFixture::Place(e, 0.5f);
    p.toPosition.x = 0.4f;
    f.env.StepSeconds(0.2);
    EXPECT_EQ(p.curClipName, "Idle");
    EXPECT_FLOAT_EQ(p.toPosition.x, 0.4f);
}

// The player's creature comes a second in; its wait ends with the enemies', six seconds after
// the start, when the walk buttons show.
TEST(CreatureSteering, ThePlayerCannotWalkDuringTheFightsFirstSixSeconds) {
    BattleFixture f;
    f.Fight(kPig, {kDog});
    f.state->isDownBtnRight = true;
    const float start = f.player().toPosition.x;
    f.env.StepSeconds(4.7);  // 5.75 s after the start
    EXPECT_EQ(f.enemy(0).curClipName, "Idle") << "enemies stand still for their six seconds";
    EXPECT_FLOAT_EQ(f.enemy(0).toPosition.x, 4);
    EXPECT_FLOAT_EQ(f.player().toPosition.x, start);
    f.env.StepSeconds(0.4);
    EXPECT_GT(f.player().toPosition.x, start);
}

// Walk lengths of the enemy's decisions: forward stops one short of the player when the
// gap is shorter than the walk; backing off never plans past the arena's edge.
TEST(CreatureDecisions, WalkLengthsFollowTheGapAndTheEdge) {
    struct Case {
        const char* name;
        float enemyX;
        float walk;  // siteDis, fixed
    };
    const Case cases[] = {
        {"open field", 3, 1.5f},
        {"gap shorter than the walk", 1.9f, 3},
        {"gap under one", 1.2f, 3},
        {"by the right edge", 6.8f, 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool sawForward = false, sawBack = false;
        for (std::uint64_t seed = 1; seed <= 40 && !(sawForward && sawBack); ++seed) {
            engine::Random::Seed(seed);
            BattleFixture f;
            f.Fight(kPig, {kDog});
            Creature& p = f.player();
            Creature& e = f.enemy(0);
            BattleFixture::Place(p, -3);
            BattleFixture::Place(e, c.enemyX);
            e.siteDisMin = e.siteDisMax = c.walk;
            e.atkDistation = -100;  // never in reach: only walks
            f.env.Step();           // positions settle
            f.SkipWait();
            const float gap = LevelParent::Gap(e, p);
            f.env.Step();
            const float now = static_cast<float>(f.env.now());
            const float lasts = (e.aiNextAniTime - now) * e.speed();
            if (e.curClipName == "Forward") {
                sawForward = true;
                EXPECT_NEAR(lasts, c.walk > gap ? gap - 1 : c.walk, 0.05);
            } else {
                ASSERT_EQ(e.curClipName, "Back");
                sawBack = true;
                const float x = e.x();
                EXPECT_NEAR(lasts, x + c.walk > e.arenaRadius ? e.arenaRadius - 0.5f - x : c.walk,
                            0.05);
            }
            EXPECT_GE(e.aiNextHandleTime - now, e.siteSpaceMin - 0.02f);
            EXPECT_LE(e.aiNextHandleTime - now, e.siteSpaceMax + 0.02f);
        }
        EXPECT_TRUE(sawForward && sawBack) << "both kinds of walk were tried";
    }
}

TEST(CreatureDecisions, AnEnemyInReachAttacksAndHoldsTheAttackForTwoSeconds) {
    BattleFixture f;
    f.Fight(kPig, {kDog});
    Creature& p = f.player();
    Creature& e = f.enemy(0);
    BattleFixture::Place(p, 0);
    BattleFixture::Place(e, 0);
    BattleFixture::Place(e, p.BodyDepth() / 2 + e.BodyDepth() / 2 + e.atkDistation - 0.01f);
    f.env.Step();
    f.SkipWait();
    f.env.Step();
    EXPECT_EQ(e.curClipName, "Atk");
    const float pause = e.aiNextHandleTime - static_cast<float>(f.env.now());
    EXPECT_GE(pause, e.atkSpaceMin - 0.02f);
    EXPECT_LE(pause, e.atkSpaceMax + 0.02f);
    f.env.StepSeconds(1.9);
    EXPECT_EQ(e.curClipName, "Atk");
    f.env.StepSeconds(0.2);
    EXPECT_EQ(e.curClipName, "Idle");
}

TEST(CreatureAttack, PressesScheduleOneLandingEachAtHalfTheRemainingCheckTime) {
    BattleFixture f;
    f.Fight(kPig, {kDog});
    Creature& p = f.player();
    Creature& e = f.enemy(0);
    BattleFixture::Place(e, 7);  // out of reach: nothing is pushed, the clip still plays
    EventManager::Emit("PlayerAtk");
    EXPECT_EQ(p.curClipName, "Atk");
    EXPECT_NEAR(p.nextCheckClipTime - static_cast<float>(f.env.now()), 1, 1e-4)
        << "one clip on the layer gives a check delay of one second";
    const std::size_t before = f.env.haptics.requestCount();
    f.env.StepSeconds(0.4);
    EventManager::Emit("PlayerAtk");
    EXPECT_EQ(f.env.haptics.requestCount(), before) << "the clip did not change: no new buzz";
    EXPECT_EQ(p.curClipName, "Atk");
}

TEST(CreatureVibration, AnAttackBuzzesShortADeathHalfASecond) {
    using Kind = engine::HapticRequest::Kind;
    BattleFixture f;
    f.Fight(kPig, {kDog, kSheep});  // two enemies: one death does not end the fight
    const std::size_t before = f.env.haptics.requestCount();
    EventManager::Emit("PlayerAtk");
    ASSERT_EQ(f.env.haptics.requestCount(), before + 1);
    EXPECT_EQ(f.env.haptics.requests().back().kind, Kind::Emphasis);
    f.enemy(0).toPosition.x = 9;  // off the edge
    f.env.Step();
    ASSERT_TRUE(f.enemy(0).isDeath);
    ASSERT_EQ(f.env.haptics.requestCount(), before + 2);
    EXPECT_EQ(f.env.haptics.requests().back(),
              (engine::HapticRequest{Kind::Constant, 1.0f, 0.0f, 0.5f}));
}

TEST(CreatureIdle, TheIdleSoundPlaysAtMostOncePerTenSeconds) {
    BattleFixture f;
    f.Fight(kPig, {kDog});
    Creature& p = f.player();
    ASSERT_EQ(p.idleAudio, "idle_snort");
    auto snorts = [&] {
        int n = 0;
        for (const auto& play : f.env.audio.played())
            n += play.clip == "idle_snort" ? 1 : 0;
        return n;
    };
    const int first = snorts();
    for (int i = 0; i < 5; ++i) {
        p.PlayAni("Forward");
        p.PlayAni("Idle");
    }
    EXPECT_EQ(snorts(), first);
    f.env.StepSeconds(10.1);
    p.PlayAni("Forward");
    p.PlayAni("Idle");
    EXPECT_EQ(snorts(), first + 1);
}

}  // namespace
