/*
 * Pins the pure arithmetic of a fight with small tables of worked cases, one table per rule.
 * Nothing here needs a stage or a clock: each call gets its positions, draws and times as
 * arguments, so a case is settled by its row alone. The rows sit on and just beside the limits,
 * because that is where a changed comparison or cap shows first. SCOPED_TRACE names the failing
 * row in the output.
 */
#include "battle/fight_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/creature_clip.h"

namespace {

using FightRules::Body;

TEST(FightRulesGrowth, SpeedAndKnockBackGrowPerUpgradeUpToTheirCaps) {
    struct Case {
        const char* name;
        float base;  // base speed, or the drawn knock-back
        float level;
        float speed;
        float knockBack;
    };
    // The rows fit 0.2 speed and 0.6 knock-back for each level above the first. Base 2 at level 4
    // gives 2 + 3 * 0.2 = 2.6 and 2 + 3 * 0.6 = 3.8; at level 11 the knock-back would be 8 and is
    // held at 6.
    for (const Case c : {Case{"first level adds nothing", 2, 1, 2, 2},
                         Case{"each level above the first", 2, 4, 2.6f, 3.8f},
                         Case{"speed reaches its cap of 4", 2, 11, 4, 6},
                         Case{"knock-back capped at 6", 3, 6, 4, 6},
                         Case{"a high base is capped too", 5, 1, 4, 5}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(FightRules::Speed(c.base, c.level), c.speed);
        EXPECT_FLOAT_EQ(FightRules::KnockBack(c.base, c.level), c.knockBack);
    }
}

TEST(FightRulesReach, AnAttackReachesUpToAndIncludingItsReach) {
    struct Case {
        float gap;
        bool reaches;
    };
    // A negative gap means the bodies overlap, which still counts as within reach.
    for (const Case c : {Case{-0.5f, true}, Case{1.9f, true}, Case{2, true}, Case{2.001f, false}}) {
        SCOPED_TRACE(c.gap);
        EXPECT_EQ(FightRules::InReach(c.gap, 2), c.reaches);
    }
}

TEST(FightRulesSteering, ThePlayerStopsAtTheNearestBody) {
    struct Case {
        const char* name;
        float toX;
        std::vector<Body> enemies;
        float limit;
    };
    // A body is its centre and its depth, and the 1 passed below is the player's own depth. For
    // {5, 2} the player's centre stops at 5 - 2/2 - 1/2 = 3.5. Of the two in the last row, {4, 1}
    // gives 3 and {6, 2} gives 4.5, so the lower limit wins whatever the list order.
    const std::vector<Case> cases{
        {"no enemy", 3, {}, 3},
        {"short of the enemy", 1, {{5, 2}}, 1},
        {"touching the enemy's body", 5, {{5, 2}}, 3.5f},
        {"the nearer of two", 9, {{6, 2}, {4, 1}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(FightRules::PlayerLimit(c.toX, 1, c.enemies), c.limit);
    }
}

TEST(FightRulesArena, OnlyATargetBeyondTheRadiusIsOutside) {
    for (const auto& [x, outside] : std::vector<std::pair<float, bool>>{
             {0, false}, {7.5f, false}, {-7.5f, false}, {7.51f, true}, {-7.51f, true}}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(FightRules::OutsideArena(x, 7.5f), outside);
    }
}

TEST(FightRulesEnemy, ThreeDrawsInFourWalkForwardShortOfThePlayerTheRestBackShortOfTheEdge) {
    struct Case {
        const char* name;
        float gap;
        float walk;
        float side;
        float x;
        bool forward;
        float distance;
    };
    // Forward distance is the smaller of the walk and gap - 1: a gap of 1.2 leaves 0.2, and a gap
    // of 0.5 leaves -0.5, which is not clamped to zero. Backward it is the smaller of the walk and
    // the room up to half short of the radius: 7.5 - 0.5 - 6.5 = 0.5.
    for (const Case c : {
             Case{"forward, the whole walk", 5, 1.5f, 0.1f, 0, true, 1.5f},
             Case{"forward, just under three in four", 5, 1.5f, 0.7499f, 0, true, 1.5f},
             Case{"forward, stopping one short of the player", 1.2f, 1.5f, 0.3f, 0, true, 0.2f},
             Case{"forward, a gap under one ends the walk", 0.5f, 1.5f, 0.3f, 0, true, -0.5f},
             Case{"back from three in four on", 5, 1.5f, 0.75f, 0, false, 1.5f},
             Case{"back, stopping half short of the edge", 5, 1.5f, 0.9f, 6.5f, false, 0.5f},
         }) {
        SCOPED_TRACE(c.name);
        const FightRules::EnemyWalk walk =
            FightRules::DecideEnemyWalk(c.gap, c.walk, c.side, c.x, 7.5f);
        EXPECT_EQ(walk.forward, c.forward);
        EXPECT_FLOAT_EQ(walk.distance, c.distance);
    }
}

TEST(FightRulesTiming, AnAttackLandsHalfwayThroughWhatRemainsOfItsClip) {
    struct Case {
        float clipEnds;
        float now;
        float delay;
    };
    // A clip ending at 11 seen at 10 has one second left, so the hit lands after 0.5. A clip
    // already over gives 0, never a negative delay.
    for (const Case c :
         {Case{11, 10, 0.5f}, Case{10.4f, 10, 0.2f}, Case{10, 10, 0}, Case{9, 10, 0}}) {
        SCOPED_TRACE(c.clipEnds - c.now);
        EXPECT_NEAR(FightRules::AttackLandingDelay(c.clipEnds, c.now), c.delay, 1e-5);
    }
}

TEST(FightRulesClips, AnAttackHoldsASecondPerClipAndBuzzesShortADeathBuzzesLong) {
    struct Case {
        const std::string& clip;
        int attackClips;
        float hold;
        FightRules::Vibration buzz;
    };
    for (const Case c : {Case{CreatureClip::Atk, 1, 1, FightRules::Vibration::Short},
                         Case{CreatureClip::Atk, 3, 3, FightRules::Vibration::Short},
                         Case{CreatureClip::Death, 3, 0.06f, FightRules::Vibration::Long},
                         Case{CreatureClip::Idle, 3, 0.06f, FightRules::Vibration::None},
                         Case{CreatureClip::Forward, 3, 0.06f, FightRules::Vibration::None}}) {
        SCOPED_TRACE(c.clip);
        EXPECT_FLOAT_EQ(FightRules::ClipHoldSeconds(c.clip, 0.06f, c.attackClips), c.hold);
        EXPECT_EQ(FightRules::VibrationFor(c.clip), c.buzz);
    }
}

TEST(FightRulesCamera, TheCameraAimsAtTheMeanOfEveryCreature) {
    struct Case {
        const char* name;
        float playerX;
        std::vector<Body> enemies;
        float meanX;
        float zoom;
    };
    // The mean counts the player too: (0 + 3 + 6) / 3 = 3. Zoom fits the distance from the player
    // to the farther enemy, held between 2 and 6 and divided by 6, so three ahead gives 0.5 and an
    // enemy behind falls to the lower bound, 2 / 6.
    const std::vector<Case> cases{
        {"close: the closest zoom", 0, {{1, 1}}, 0.5f, 1.0f / 3},
        {"an enemy behind zooms as one two ahead", 0, {{-4, 1}}, -2, 1.0f / 3},
        {"three ahead", -1, {{2, 1}}, 0.5f, 0.5f},
        {"six or more ahead: the widest", 0, {{9, 1}}, 4.5f, 1},
        {"two enemies", 0, {{3, 1}, {6, 1}}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FightRules::CameraAim aim = FightRules::CameraTarget(c.playerX, c.enemies);
        EXPECT_FLOAT_EQ(aim.meanX, c.meanX);
        EXPECT_FLOAT_EQ(aim.zoom, c.zoom);
    }
}

}  // namespace
