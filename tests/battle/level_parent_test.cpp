/*
 * Plays fights on a whole battle stage under simulated time and checks what the stage does to its
 * creatures, camera, sounds and game state. A test sets up a fight through the fixture, moves
 * creatures by hand, then steps the clock to just before and just after the moment a delayed
 * effect is due. Position and intended position are separate: Place puts a creature somewhere,
 * while pushes and falls are read from or caused through toPosition. Game state such as gameStep
 * and levelRes is shared between stage and test, so the tests write it to set a scene and read it
 * to see the verdict.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_fixture.h"
#include "engine/log.h"
#include "framework/event_manager.h"

namespace {

// Keys into CreatureConf::list, used to pick the creatures of a fight.
constexpr int kPig = 16;
constexpr int kDog = 11;
constexpr int kSheep = 20;

// Counts how often its object is shown: a restart of an effect is a hide and a show.
struct EnableCounter : engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// Counts by name prefix, since the hit clips differ only in their number; rfind with position 0
// can match only at the start. The total covers all sounds played in this world so far, so a test
// that needs one attack's share takes a difference.
int HitSounds(const ServiceWorld& env) {
    int n = 0;
    for (const auto& play : env.audio.played())
        n += play.clip.rfind("击打", 0) == 0 ? 1 : 0;
    return n;
}

TEST(LevelParentStart, EnemiesStandAtOnceThePlayerOneSecondLaterWithItsSound) {
    engine::LogCapture log;
    BattleFixture f;
    f.state->player = &CreatureConf::list.at(kPig);
    f.state->enemy = {&CreatureConf::list.at(kDog), &CreatureConf::list.at(kSheep),
                      &CreatureConf::list.at(kDog)};
    f.stage->StartLevel();
    EXPECT_TRUE(log.Contains(std::string(35, '=') + "StartLevel" + std::string(37, '=')));
    EXPECT_TRUE(log.Contains("GameManager.I.enemy.Count=3"));
    EXPECT_TRUE(log.Contains("len2")) << "two sites: the third record is skipped";
    ASSERT_EQ(f.stage->enemy.size(), 2u);
    // The two sites lie 2.2 apart, at 4 and 6.2, on the side opposite the player's -4.
    EXPECT_NEAR(f.enemy(0).x(), 4, 1e-4);
    EXPECT_NEAR(f.enemy(1).x(), 6.2, 1e-4);
    EXPECT_FALSE(f.enemy(0).isPlayer);
    EXPECT_EQ(f.enemy(0).db, &CreatureConf::list.at(kDog));
    EXPECT_FALSE(f.enemy(0).txtPlayer->activeSelf());

    // The two steps end at 0.95 s and 1.05 s, on either side of the one second the player's
    // arrival is delayed.
    f.env.StepSeconds(0.95);
    EXPECT_FALSE(f.stage->player);
    f.env.StepSeconds(0.1);
    ASSERT_TRUE(f.stage->player);
    EXPECT_TRUE(f.player().isPlayer);
    EXPECT_TRUE(f.player().txtPlayer->activeSelf());
    EXPECT_NEAR(f.player().x(), -4, 1e-4);
    EXPECT_EQ(f.player().gameObject().localScale(), (engine::Vec3{2, 2, 2}));
    bool summoned = false;
    // Searches the whole record, so other sounds played around the arrival do not matter. The
    // sound has to be a single play, not a loop.
    for (const auto& play : f.env.audio.played())
        summoned = summoned || (play.clip == "召唤生物音效" && !play.loop);
    EXPECT_TRUE(summoned);
}

// A hit lands when the gap between the bodies is at most the attacker's reach.
TEST(LevelParentAtk, AHitLandsUpToTheReachAndPushesAfterATenthOfASecond) {
    struct Case {
        const char* name;
        float beyondReach;  // gap - atkDistation
        bool lands;
    };
    for (const Case c : {Case{"well inside", -1, true}, Case{"exactly at reach", 0, true},
                         Case{"just beyond", 0.001f, false}}) {
        for (bool byPlayer : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (byPlayer ? ", player" : ", enemy"));
            BattleFixture f;
            f.Fight(kPig, {kDog});
            Creature& p = f.player();
            Creature& e = f.enemy(0);
            Creature& from = byPlayer ? p : e;
            Creature& target = byPlayer ? e : p;
            BattleFixture::Place(p, 0);
            // The gap is measured between body surfaces, so half of each depth is added to get the
            // distance between centres. With depths 1 and 2 and a reach of 0.5, the limit lies at
            // 0.5 + 1 + 0.5 = 2.
            const float x =
                p.BodyDepth() / 2 + e.BodyDepth() / 2 + from.atkDistation + c.beyondReach;
            BattleFixture::Place(e, x);
            ASSERT_NEAR(LevelParent::Gap(e, p), from.atkDistation + c.beyondReach, 1e-4);
            // Equal ends leave the drawn push only one possible value, which lets the test expect
            // exactly 2.5.
            from.atkDisMin = from.atkDisMax = 2.5f;
            const float before = target.toPosition.x;
            const int sounds = HitSounds(f.env);
            auto& bursts = from.atkFx->AddComponent<EnableCounter>();
            // The step lets the new counter settle, and the reset below drops any enable caused by
            // attaching it, so only the attack's own show is counted.
            f.env.Step();
            bursts.enables = 0;
            f.stage->Atk(from);
            // This stops at 0.05 s and the next step at 0.15 s, with the landing at 0.1 s between
            // them.
            f.env.StepSeconds(0.05);
            EXPECT_FLOAT_EQ(target.toPosition.x, before) << "not yet";
            f.env.StepSeconds(0.1);
            const float pushed = target.toPosition.x - before;
            // The push points away from the attacker: the player stands on the left and pushes
            // towards +x, the enemy pushes towards -x. A miss must leave the target's intended
            // position alone.
            EXPECT_NEAR(pushed, c.lands ? (byPlayer ? 2.5f : -2.5f) : 0, 1e-4);
            EXPECT_EQ(HitSounds(f.env) - sounds, c.lands ? 1 : 0);
            EXPECT_EQ(bursts.enables, c.lands ? 1 : 0) << "the attacker's hit effect";
            if (c.lands && !byPlayer) {
                EXPECT_EQ(f.env.audio.played().back().clip, "击打0");
            }
        }
    }
}

TEST(LevelParentAtk, APlayerHitReachesEveryEnemyInRangeAndBurstsOnce) {
    BattleFixture f;
    f.Fight(kPig, {kDog, kSheep});
    Creature& p = f.player();
    BattleFixture::Place(p, 0);
    BattleFixture::Place(f.enemy(0), 1);
    BattleFixture::Place(f.enemy(1), 1.5f);
    f.enemy(1).isDeath = true;  // the dead are pushed too
    engine::SceneObject& burst = *p.atkFx;
    auto& shows = burst.AddComponent<EnableCounter>();
    f.env.Step();
    f.stage->Atk(p);
    f.env.StepSeconds(0.2);
    // The push is drawn from a range that is not pinned here, so only its lower end can be
    // checked; 0.01 absorbs rounding.
    EXPECT_GT(f.enemy(0).toPosition.x, 1 + p.atkDisMin - 0.01f);
    EXPECT_GT(f.enemy(1).toPosition.x, 1.5f + p.atkDisMin - 0.01f);
    EXPECT_EQ(HitSounds(f.env), 2) << "one hit sound per enemy struck";
    EXPECT_TRUE(burst.activeSelf());
    EXPECT_EQ(shows.enables, 1) << "one burst for the whole attack";
}

TEST(LevelParentCamera, HoldsFiveSecondsThenZoomsByTheSpreadOfTheFight) {
    struct Case {
        float enemyX;
        float zoomTarget;
    };
    // The targets are -20 times the zoom fraction: 7.4 ahead is held at 6 and gives the full -20,
    // 1 is raised to 2 and gives -20 * 2/6, and 3 gives -20 * 3/6 = -10. In the first row the
    // depth is already at its target, so there only the rig's position shows that the camera
    // moves.
    for (const Case c : {Case{7.4f, -20}, Case{1, -20.0f / 3}, Case{3, -10}}) {
        SCOPED_TRACE(c.enemyX);
        BattleFixture f;
        f.Fight(kPig, {kDog});
        f.state->gameStatus = false;  // the creatures stand where they are put
        engine::SceneObject& rig = *f.stage->mainCamera;
        engine::SceneObject& child = *f.stage->childCamera;
        const engine::Vec3 rest = rig.position();
        BattleFixture::Place(f.player(), 0);
        BattleFixture::Place(f.enemy(0), c.enemyX);
        f.env.StepSeconds(3.8);  // 4.85 s after the start
        EXPECT_EQ(rig.position(), rest);
        EXPECT_FLOAT_EQ(child.localPosition().z, -20);
        // This passes the five second mark, at about 5.05 s, so the camera has begun to move and
        // the single step below can be measured. From -20 towards -10 one tick would reach -18.5.
        f.env.StepSeconds(0.2);
        const float z = child.localPosition().z;
        f.env.Step();
        // One late tick moves 15 % of the way to the target.
        EXPECT_NEAR(child.localPosition().z, z + (c.zoomTarget - z) * 0.15f, 1e-3);
        f.env.StepSeconds(3);
        EXPECT_NEAR(child.localPosition().z, c.zoomTarget, 0.01);
        EXPECT_NEAR(rig.position().x, c.enemyX / 2, 0.05) << "frames the mean x";
        EXPECT_NEAR(rig.position().y, 3, 0.01);
    }
}

// The camera of a new fight holds the stage's framing, not where the last fight left it.
TEST(LevelParentCamera, EachFightStartsFromTheStageFraming) {
    BattleFixture f;
    engine::SceneObject& rig = *f.stage->mainCamera;
    engine::SceneObject& child = *f.stage->childCamera;
    const engine::Vec3 rest = rig.position();
    const engine::Vec3 zoom = child.localPosition();
    f.Fight(kPig, {kDog});
    f.state->gameStatus = false;
    BattleFixture::Place(f.enemy(0), 1);
    // Eight seconds cover the five second hold and leave time to travel.
    f.env.StepSeconds(8);
    // Without proof that the camera has left its rest, the equality after the second fight would
    // hold even if nothing reset it.
    ASSERT_NE(rig.position(), rest);
    ASSERT_NE(child.localPosition(), zoom);
    f.Fight(kPig, {kSheep});
    EXPECT_EQ(rig.position(), rest);
    EXPECT_EQ(child.localPosition(), zoom);
}

// A fallen enemy stays in the frame until the stage clears it.
TEST(LevelParentCamera, FramesTheFallenToo) {
    BattleFixture f;
    f.Fight(kPig, {kDog, kSheep});
    f.state->gameStatus = false;
    BattleFixture::Place(f.player(), 0);
    BattleFixture::Place(f.enemy(0), 2);
    BattleFixture::Place(f.enemy(1), 6);
    f.enemy(1).isDeath = true;
    // Leaving out the fallen enemy would give a mean of (0 + 2) / 2 = 1 and a depth near -6.7, so
    // both checks below tell the two behaviours apart.
    f.env.StepSeconds(8);
    EXPECT_NEAR(f.stage->mainCamera->position().x, 8.0f / 3, 0.05) << "the mean of all three";
    EXPECT_NEAR(f.stage->childCamera->localPosition().z, -20, 0.01) << "six ahead: the widest";
}

TEST(LevelParentCamera, NeverMovesWhileDrawing) {
    BattleFixture f;
    f.Fight(kPig, {kDog});
    f.state->gameStep = "Draw";
    const engine::Vec3 rest = f.stage->mainCamera->position();
    BattleFixture::Place(f.enemy(0), 7);
    // Long enough that the hold of the opening seconds cannot be what keeps the camera still; the
    // step name has to do it.
    f.env.StepSeconds(8);
    EXPECT_EQ(f.stage->mainCamera->position(), rest);
}

TEST(LevelParentCheck, TwoEnemiesWinOnlyWhenBothHaveFallen) {
    BattleFixture f;
    f.Fight(kPig, {kDog, kSheep});
    // An intended position past the edge is enough: the next step counts the creature as fallen,
    // without it having to walk there.
    f.enemy(0).toPosition.x = 9;
    f.env.Step();
    EXPECT_EQ(f.endViewsOpened, 0);
    EXPECT_EQ(f.state->gameStep, "Game");
    f.enemy(1).toPosition.x = 9;
    f.env.Step();
    EXPECT_EQ(f.endViewsOpened, 1);
    EXPECT_EQ(f.state->gameStep, "End");
    EXPECT_TRUE(f.state->levelRes);
    // The steps stop at 2.9 s and 3.1 s after the win, so the creatures are shown to stay until
    // the clear and to be gone right after it.
    f.env.StepSeconds(2.9);
    EXPECT_EQ(f.stage->enemy.size(), 2u);
    f.env.StepSeconds(0.2);
    EXPECT_TRUE(f.stage->enemy.empty()) << "cleared three seconds after the decision";
    EXPECT_FALSE(f.stage->player);
}

TEST(LevelParentCheck, ALossLeavesTheStepToTheEndScreen) {
    BattleFixture f;
    // Starts from the opposite result, so the false below must have been written by the loss.
    f.state->levelRes = true;
    f.Fight(kPig, {kDog});
    f.player().toPosition.x = -9;
    f.env.Step();
    EXPECT_FALSE(f.state->levelRes);
    // A win moves the step to \"End\" itself; a loss leaves it at \"Game\".
    EXPECT_EQ(f.state->gameStep, "Game");
    EXPECT_EQ(f.endViewsOpened, 1);
}

// After a win the winner may walk off the edge before the clear: that must not reopen the
// end screen, turn the win into a loss, or clear the next fight's creatures.
TEST(LevelParentCheck, EachFightIsDecidedOnce) {
    BattleFixture f;
    f.Fight(kPig, {kDog});
    f.enemy(0).toPosition.x = 9;
    f.env.Step();
    ASSERT_TRUE(f.state->levelRes);
    f.env.StepSeconds(1);
    f.player().toPosition.x = -9;
    f.env.Step();
    // The late fall is still recorded on the creature; only the verdict and the end screen stay as
    // they were.
    EXPECT_TRUE(f.player().isDeath);
    EXPECT_TRUE(f.state->levelRes);
    EXPECT_EQ(f.state->gameStep, "End");
    EXPECT_EQ(f.endViewsOpened, 1);

    f.env.StepSeconds(2.5);  // the clear has run; the next fight begins
    // The win left the step at \"End\", so it is put back by hand before the next fight. A clear
    // started by the late fall would be due three seconds after it, about half a second from here,
    // and would hit the new creatures.
    f.state->gameStep = "Game";
    f.Fight(kPig, {kSheep});
    f.env.StepSeconds(2);  // past the moment a second clear would have fallen
    EXPECT_TRUE(f.stage->player);
    ASSERT_EQ(f.stage->enemy.size(), 1u);
    EXPECT_TRUE(f.stage->enemy[0]);
    // The new fight is decided afresh.
    f.player().toPosition.x = -9;
    f.env.Step();
    EXPECT_FALSE(f.state->levelRes);
    // The total runs over both fights: one opening for the win and one for this loss.
    EXPECT_EQ(f.endViewsOpened, 2);
}

}  // namespace
