/*
 * Drives the fight screen frame by frame and reads the outcome from the GameManager's flags, the
 * log, the played audio and the objects that are active. Each case opens the view in a new
 * ScreenFixture, so timers and held buttons start afresh. The steering cases first step 6.1
 * seconds, because the button groups stay hidden until about six seconds after opening. Every
 * press goes through the fixture, which runs a frame for it, so an assertion right after a press
 * already sees the effect.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "framework/event_conf.h"
#include "support/event_probe.h"
#include "ui/game_view.h"
#include "ui/screen_fixture.h"

namespace {

using engine::PointerPhase;

class GameViewTest : public testing::Test {
  protected:
    // An empty handle adds nothing, and a hidden parent hides its children too. A result of 3 for
    // a group of three therefore means that all of them exist and can be seen.
    static int ShownCount(const std::vector<engine::Handle<engine::SceneObject>>& group) {
        int n = 0;
        for (const auto& o : group)
            n += o && o->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

TEST_F(GameViewTest, StartsTheFightStepAndItsMusic) {
    ScreenFixture f;
    f.Open("UI/View/GameView");
    EXPECT_EQ(f.state->gameStep, "Game");
    EXPECT_TRUE(f.state->gameStatus);
    // back() needs a non-empty list, so this has to stop the test before the clip is read.
    ASSERT_FALSE(f.env.audio.played().empty());
    EXPECT_EQ(f.env.audio.played().back().clip, "擂台对战背景bgm");
}

TEST_F(GameViewTest, ControlsAppearSixSecondsAfterOpeningInTheChosenGroup) {
    for (bool showButton : {true, false}) {
        SCOPED_TRACE(showButton);
        ScreenFixture f;
        // Set before Open, so that the view finds the choice from its first frame on.
        f.state->IsShowButton = showButton;
        f.Open("UI/View/GameView");
        GameView& view = *GameView::I;
        ASSERT_EQ(view.Btn0List.size(), 3u);
        ASSERT_EQ(view.Btn1List.size(), 3u);
        // The two waits bracket the moment of appearance: at 5.9 s neither group may show, at 5.9
        // + 0.2 = 6.1 s exactly one does.
        f.env.StepSeconds(5.9);
        EXPECT_EQ(ShownCount(view.Btn0List) + ShownCount(view.Btn1List), 0);
        f.env.StepSeconds(0.2);
        EXPECT_EQ(ShownCount(view.Btn1List), showButton ? 3 : 0);
        EXPECT_EQ(ShownCount(view.Btn0List), showButton ? 0 : 3);
    }
}

TEST_F(GameViewTest, HideAndShowButtonSwapTheGroupsWithTheirLogLines) {
    engine::LogCapture log;
    ScreenFixture f;
    f.Open("UI/View/GameView");
    GameView& view = *GameView::I;
    // ShowButton brings up Btn0List, although the flag IsShowButton being true brings up Btn1List.
    // HideButton is the reverse, so neither call leaves the screen without controls.
    view.ShowButton();
    EXPECT_EQ(ShownCount(view.Btn0List), 3);
    EXPECT_EQ(ShownCount(view.Btn1List), 0);
    view.HideButton();
    EXPECT_EQ(ShownCount(view.Btn0List), 0);
    EXPECT_EQ(ShownCount(view.Btn1List), 3);
    EXPECT_TRUE(log.Contains(std::string(17, '>') + "SHOW BUTTON"));
    EXPECT_TRUE(log.Contains(std::string(17, '>') + "HIDE BUTTON"));
    // A search for 17 signs would also match a longer run. Ruling out 18 pins the prefix to its
    // exact length.
    EXPECT_FALSE(log.Contains(std::string(18, '>')));
}

TEST_F(GameViewTest, BossWarningShowsThreeSecondsInOnEveryFifthLevelOnly) {
    struct Case {
        int level;
        bool boss;
    } cases[] = {{10, true}, {11, false}, {5, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ScreenFixture f(c.level);
        f.Open("UI/View/GameView");
        engine::Handle<engine::SceneObject> tips = GameView::I->tipsBoss;
        ASSERT_TRUE(tips);
        // 2.9 s is just before the warning is due and 3.1 s just after. Levels 5 and 10 divide by
        // five and get it, 1 and 11 do not.
        f.env.StepSeconds(2.9);
        EXPECT_FALSE(tips->activeSelf());
        f.env.StepSeconds(0.2);
        EXPECT_EQ(tips->activeSelf(), c.boss);
        // At 6.1 s the controls have appeared as well, and that must not change the warning.
        f.env.StepSeconds(3);
        EXPECT_EQ(tips->activeSelf(), c.boss);
    }
}

TEST_F(GameViewTest, EveryAttackTapAndSpaceBarRaisesPlayerAtk) {
    std::vector<std::string> journal;
    // Locals are destroyed in reverse order, so the probe outlasts the view and the journal
    // outlasts the probe.
    EventProbe probe(journal, EventConf::PlayerAtk);
    ScreenFixture f;
    f.Open("UI/View/GameView");
    f.Key("space", true);
    f.Key("space", false);
    EXPECT_EQ(probe.count, 0) << "no attack before the controls show";
    f.env.StepSeconds(6.1);
    for (int i = 0; i < 5; ++i)
        f.Tap("BtnAtk");
    EXPECT_EQ(probe.count, 5);
    f.Key("space", true);
    // Holding the key for three more frames must add nothing: five taps and one key press make 6.
    f.env.Step(3);  // held, not repeated
    f.Key("space", false);
    EXPECT_EQ(probe.count, 6);
}

TEST_F(GameViewTest, SteeringButtonsHoldTheirFlagsPerFinger) {
    ScreenFixture f;
    f.Open("UI/View/GameView");
    f.env.StepSeconds(6.1);
    GameManager& gm = *f.state;
    f.Push(PointerPhase::Down, 1, "BtnRight");
    EXPECT_TRUE(gm.isDownBtnRight);
    EXPECT_FALSE(gm.isDownBtnLeft);
    f.Push(PointerPhase::Down, 2, "BtnLeft");
    EXPECT_TRUE(gm.isDownBtnRight);
    EXPECT_TRUE(gm.isDownBtnLeft);
    f.Tap("BtnAtk", 3);  // a third finger attacks meanwhile
    EXPECT_TRUE(gm.isDownBtnRight);
    EXPECT_TRUE(gm.isDownBtnLeft);
    f.Push(PointerPhase::Up, 2, "BtnLeft");
    EXPECT_FALSE(gm.isDownBtnLeft);
    EXPECT_TRUE(gm.isDownBtnRight);
    f.env.Step(10);
    EXPECT_TRUE(gm.isDownBtnRight) << "held until the finger lifts";
    f.Push(PointerPhase::Up, 1, "BtnRight");
    EXPECT_FALSE(gm.isDownBtnRight);
}

TEST_F(GameViewTest, TwoFingersOnOneButtonHoldItUntilBothLift) {
    ScreenFixture f;
    f.Open("UI/View/GameView");
    f.env.StepSeconds(6.1);
    f.Push(PointerPhase::Down, 1, "BtnLeft");
    f.Push(PointerPhase::Down, 2, "BtnLeft");
    // Finger 2 still holds the button here, so the first lift alone must not clear the flag.
    f.Push(PointerPhase::Up, 1, "BtnLeft");
    EXPECT_TRUE(f.state->isDownBtnLeft);
    f.Push(PointerPhase::Up, 2, "BtnLeft");
    EXPECT_FALSE(f.state->isDownBtnLeft);
}

TEST_F(GameViewTest, AButtonHiddenWhileHeldLetsGo) {
    ScreenFixture f;
    f.Open("UI/View/GameView");
    f.env.StepSeconds(6.1);
    f.Push(PointerPhase::Down, 1, "BtnRight");
    ASSERT_TRUE(f.state->isDownBtnRight);
    // No Up is ever sent for finger 1, so hiding the button has to clear the flag. The frames
    // stepped afterwards check that the finger, still down, does not set it again.
    GameView::I->ShowButton();  // the other layout takes over
    EXPECT_FALSE(f.state->isDownBtnRight);
    f.env.Step(3);
    EXPECT_FALSE(f.state->isDownBtnRight);
}

TEST_F(GameViewTest, ArrowKeysAndADSteerLikeTheButtons) {
    struct Case {
        const char* key;
        // A pointer to member lets each row name the flag that its key must set.
        bool GameManager::*flag;
    } cases[] = {{"left", &GameManager::isDownBtnLeft},
                 {"a", &GameManager::isDownBtnLeft},
                 {"right", &GameManager::isDownBtnRight},
                 {"d", &GameManager::isDownBtnRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ScreenFixture f;
        f.Open("UI/View/GameView");
        f.env.StepSeconds(6.1);
        f.Key(c.key, true);
        EXPECT_TRUE((*f.state).*c.flag);
        f.env.Step(5);
        EXPECT_TRUE((*f.state).*c.flag);
        f.Key(c.key, false);
        EXPECT_FALSE((*f.state).*c.flag);
    }
}

TEST_F(GameViewTest, KeyReleaseLeavesAFingerHeldButtonDown) {
    ScreenFixture f;
    f.Open("UI/View/GameView");
    f.env.StepSeconds(6.1);
    f.Push(PointerPhase::Down, 1, "BtnRight");
    f.Key("d", true);
    // Letting go of the key may end only the key's own hold, not the finger's.
    f.Key("d", false);
    EXPECT_TRUE(f.state->isDownBtnRight);
    f.Push(PointerPhase::Up, 1, "BtnRight");
    EXPECT_FALSE(f.state->isDownBtnRight);
}

TEST_F(GameViewTest, EnvironmentButtonIsThereAndActsOnlyWithTheTestSwitch) {
    {
        // The inner block destroys this fixture before the second one is built.
        ScreenFixture f;
        f.Open("UI/View/GameView");
        EXPECT_EQ(f.Find("BtnEnv"), nullptr) << "not shown to players";
    }
    engine::LogCapture log;
    ScreenFixture f;
    f.state->IsPld = true;
    f.Open("UI/View/GameView");
    // Tap itself fails if the button is not on screen, so this also proves that it is there.
    f.Tap("BtnEnv");
    EXPECT_TRUE(log.Contains("UI/Dialog/EnvDialog"));
}

}  // namespace
