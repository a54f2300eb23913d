/*
 * Checks the draw screen as a player meets it: which controls show, when the fight button replaces
 * the upgrades, and what the buttons open, log and ask of the ad service. Tests boot the game
 * through DrawSession with a chosen platform, test switch and SDK answer, then draw or tap by
 * object name. Results are read from the screen's handles, the game's singletons and the captured
 * log, where line positions also prove order. Those singletons and the language are global, so
 * sessions run one after another and a changed language is set back.
 */
#include <gtest/gtest.h>

#include "app/replay_driver.h"
#include "engine/localization.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "framework/dialog_manager.h"
#include "framework/message_manager.h"
#include "game/game_manager.h"
#include "platform/headless/null_audio.h"
#include "services/ad_manager.h"
#include "ui/draw_session.h"

namespace {

// `pld` turns on the test features; `answer` decides whether the simulated SDK reports success,
// for example for a purchase.
app::SessionConfig Config(const std::string& platform = "GooglePlay", bool pld = false,
                          bool answer = true) {
    app::SessionConfig c;
    c.memoryPreferences = true;
    c.platform = platform;
    c.testFeatures = pld;
    c.sdkAnswerSuccess = answer;
    return c;
}

// What is visible on the draw screen at one moment, so a test can compare a state before and after
// an action.
struct Controls {
    bool upgrades;
    bool attack;
    bool animation;
    bool hand;
};

// Handles that are empty read as false. One flag stands for both upgrade buttons, and the check
// here fails if they ever differ.
Controls Read(DrawView& v) {
    const bool seed = DrawSession::Shown(v.btnUpgradeSeed);
    EXPECT_EQ(seed, DrawSession::Shown(v.btnUpgradeAttack)) << "the upgrades go together";
    return {seed, v.btnAttack && v.btnAttack->gameObject().activeInHierarchy(),
            v.btnAttackAni && v.btnAttackAni->enabled(), DrawSession::Shown(v.hand)};
}

TEST(DrawViewTest, OpensInTheDrawStepWithTheUpgradesAndWithoutTheFightButton) {
    engine::LogCapture log;
    DrawSession s(Config());
    ASSERT_NE(s.view(), nullptr);
    EXPECT_EQ(GameManager::I->gameStep, "Draw");
    EXPECT_TRUE(log.Contains("LogEvent lv_1_start"));
    const Controls c = Read(*s.view());
    EXPECT_TRUE(c.upgrades);
    EXPECT_FALSE(c.attack);
    EXPECT_FALSE(c.animation);
    EXPECT_FALSE(c.hand);
    EXPECT_TRUE(s.Shown("BtnNoAd"));
    // The list also holds other sounds, so the search looks for a looping entry with this clip
    // anywhere in it.
    bool music = false;
    for (const auto& played : s.session().nullAudio()->played())
        music = music || (played.clip == "绘画背景bgm" && played.loop);
    EXPECT_TRUE(music);
}

TEST(DrawViewTest, TheEleventhPointSwapsTheUpgradesForTheFightButtonAndARedrawSwapsBack) {
    DrawSession s(Config());
    DrawView& v = *s.view();
    // Ten is the largest count that still keeps the upgrades. The pointer stays down, so the
    // frames stepped next test a held but unmoving finger.
    ASSERT_EQ(s.DrawUntil(10), 10);
    s.Step(2);
    ASSERT_EQ(DrawSession::PointsDrawn(), 10) << "a still pointer adds no point";
    Controls c = Read(v);
    EXPECT_TRUE(c.upgrades);
    EXPECT_FALSE(c.attack);

    // Goes on with the same stroke, since the pointer was never lifted, and adds the single point
    // that tips the screen over.
    ASSERT_EQ(s.DrawUntil(11), 11);
    s.Step(2);
    c = Read(v);
    EXPECT_FALSE(c.upgrades);
    EXPECT_TRUE(c.attack);
    EXPECT_TRUE(c.animation);
    EXPECT_TRUE(c.hand) << "level 1 points at the fight button";
    // Tap uses finger 0 as well, so the stroke has to end before the redraw button can be pressed.
    s.Lift();

    ASSERT_TRUE(s.Tap("BtnRefresh"));
    s.Step(2);
    // The redraw brings up an interstitial that takes presses, so drawing again has to wait until
    // it has answered.
    s.WaitOutSdkScreen();
    EXPECT_EQ(DrawSession::PointsDrawn(), 0);
    c = Read(v);
    EXPECT_TRUE(c.upgrades);
    EXPECT_FALSE(c.attack);
    EXPECT_TRUE(c.animation) << "the animation is never switched off again";
    EXPECT_FALSE(c.hand) << "the hand goes with the fight button, not onto an upgrade";

    // The swap needs more than 10 points; the exact number does not matter this time.
    ASSERT_GT(s.DrawUntil(11), 10);
    s.Step(2);
    c = Read(v);
    EXPECT_TRUE(c.attack);
    EXPECT_TRUE(c.hand) << "and comes back with it";
}

// Between the card and the upgrade buttons there is only sky: a swipe there draws nothing,
// so the screen stays as it was.
TEST(DrawViewTest, ASwipeBelowTheCardLeavesTheScreenAsItWas) {
    DrawSession s(Config());
    const engine::Vec2 size = engine::ScreenSize(s.world());
    // Positions are given in canvas units and turned into output pixels for the pointer.
    const auto at = [&](float x, float y) { return app::CanvasToScreen({x, y}, size); };
    s.Push(engine::PointerPhase::Down, 0, at(150, 860));
    // 31 moves from x = 150 to 600 that sink by 45, from y = 860 to 905, which is where the
    // pointer is then lifted.
    for (float x = 150; x <= 600; x += 15)
        s.Push(engine::PointerPhase::Move, 0, at(x, 860 + (x - 150) / 10));
    s.Push(engine::PointerPhase::Up, 0, at(600, 905));
    s.Step(2);
    EXPECT_EQ(DrawSession::PointsDrawn(), 0);
    const Controls c = Read(*s.view());
    EXPECT_TRUE(c.upgrades);
    EXPECT_FALSE(c.attack);
    EXPECT_FALSE(s.Shown("BtnUndo"));
}

TEST(DrawViewTest, HandStaysAwayAfterLevelOne) {
    // Differs from a level 1 run in the level alone, so the missing hand comes from that.
    DrawSession s(Config(), 2);
    ASSERT_GT(s.DrawUntil(11), 10);
    s.Step(2);
    const Controls c = Read(*s.view());
    EXPECT_TRUE(c.attack);
    EXPECT_FALSE(c.hand);
}

TEST(DrawViewTest, FightWithoutADrawingOnlyAsksForOneInTheCurrentLanguage) {
    struct Case {
        const char* language;
        const char* toast;
    } cases[] = {{"English", "Draw the creature first!"},
                 {"Chinese(Simplified)", "请先画出生物！"},
                 {"Chinese(Traditional)", "請先畫出生物！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::LogCapture log;
        DrawSession s(Config());
        // Set after the boot, so the message has to be looked up when it is shown.
        engine::Localization::Shared().SetCurrentLanguage(c.language);
        // Called directly, because without a drawing the fight button is hidden and cannot be
        // tapped.
        s.view()->OnBtnAttack();
        s.Step();
        // The language is shared by the whole process. It goes back before the checks that can
        // leave the test early, and the toast keeps the text it was given.
        engine::Localization::Shared().SetCurrentLanguage(engine::Localization::kEnglish);
        ASSERT_TRUE(MessageManager::I);
        const auto* toast = MessageManager::I->gameObject().GetComponentInChildren<engine::Text>();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->text(), c.toast);
        EXPECT_EQ(s.currentView(), "DrawView");
        EXPECT_FALSE(log.Contains("lv_1_fight"));
        EXPECT_FALSE(log.Contains("ShowInterstitial"));
    }
}

TEST(DrawViewTest, FightOpensTheBattleScreenAndShowsAnInterstitialFromLevelTwoOn) {
    struct Case {
        int level;
        bool interstitial;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine::LogCapture log;
        DrawSession s(Config(), c.level);
        ASSERT_GT(s.DrawUntil(11), 10);
        s.Lift();
        // One more frame lets the screen react to the points and show the button before it is
        // tapped.
        s.Step();
        ASSERT_TRUE(s.Tap("BtnAttack"));
        EXPECT_EQ(s.currentView(), "GameView");
        const std::string fight = "LogEvent lv_" + std::to_string(c.level) + "_fight";
        EXPECT_TRUE(log.Contains(fight));
        EXPECT_EQ(log.Contains("ShowInterstitial time"), c.interstitial);
        if (c.interstitial) {
            // Find gives line positions, so this proves that the fight event is logged before the
            // ad is asked for.
            EXPECT_LT(log.Find(fight), log.Find("ShowInterstitial time"));
        }
    }
}

TEST(DrawViewTest, RedrawAlwaysPicksAnotherCreatureShowsItAndHidesTheGuide) {
    engine::LogCapture log;
    DrawSession s(Config());
    ASSERT_TRUE(DrawCanvas::I);
    // Repeated, since a single round could miss a pick that lands on the current creature now and
    // then.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Kept as a pointer and read again after the redraw, so the creature's data has to stay in
        // place while the game's choice moves on.
        const CreatureDb* before = GameManager::I->player;
        ASSERT_NE(before, nullptr);
        s.DrawUntil(4);
        s.Lift();
        // Cleared in every round; otherwise the order check below would find the lines of an
        // earlier redraw.
        log.Clear();
        ASSERT_TRUE(s.Tap("BtnRefresh"));
        const CreatureDb* after = GameManager::I->player;
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after->Id, before->Id);
        EXPECT_EQ(GameManager::I->icon, after->Icon);
        EXPECT_EQ(DrawSession::PointsDrawn(), 0);
        EXPECT_TRUE(log.Contains(">>>>>>>" + after->Icon)) << "the canvas shows the new icon";
        EXPECT_TRUE(log.Contains("LogEvent lv_1_again"));
        EXPECT_TRUE(log.Contains("ShowInterstitial again"));
        EXPECT_LT(log.Find("lv_1_again"), log.Find("ShowInterstitial again"));
        ASSERT_TRUE(DrawCanvas::I->guide);
        EXPECT_FALSE(DrawCanvas::I->guide->activeSelf()) << "also on level 1";
        // The next round draws at once, and an ad still playing would take its presses.
        s.WaitOutSdkScreen();
    }
}

TEST(DrawViewTest, ChooseButtonsAreThereAndOpenTheirDialogsOnlyWithTheTestSwitch) {
    const char* buttons[][2] = {{"BtnSelect", "UI/Dialog/SelectDialog"},
                                {"BtnSelectMy", "UI/Dialog/SelectMyDialog"},
                                {"BtnEnv", "UI/Dialog/EnvDialog"}};
    {
        // The enclosing block ends this session before the next one boots, as both use the same
        // global singletons.
        DrawSession s(Config("GooglePlay", false));
        for (const auto& b : buttons)
            EXPECT_FALSE(s.Shown(b[0])) << b[0] << " is for the test switch only";
    }
    for (const auto& b : buttons) {
        SCOPED_TRACE(b[0]);
        engine::LogCapture log;
        // A new session for each button, so a dialog opened by one cannot cover the next.
        DrawSession s(Config("GooglePlay", true));
        ASSERT_TRUE(s.Tap(b[0]));
        // Open, or refused by name while its template is missing.
        EXPECT_TRUE(DialogManager::I->IsOpen(b[1]) || log.Contains(b[1]));
        EXPECT_EQ(s.currentView(), "DrawView");
        EXPECT_FALSE(log.Contains("ShowInterstitial"));
    }
}

TEST(DrawViewTest, SettingsButtonAsksForATimedInterstitialThenTheSettingsDialog) {
    engine::LogCapture log;
    DrawSession s(Config());
    ASSERT_TRUE(s.Tap("BtnSet"));
    const int ad = log.Find("ShowInterstitial time");
    // Find gives -1 for a missing line, so this also makes sure that `ad` is a real position to
    // compare with.
    ASSERT_GE(ad, 0);
    // Open, or refused by name (after the ad) while its template is missing.
    const int refused = log.Find("UI/Dialog/SetDialog");
    // If the dialog is neither open nor named in the log, `refused` is -1 and the check fails.
    EXPECT_TRUE(DialogManager::I->IsOpen("UI/Dialog/SetDialog") || refused > ad);
}

TEST(DrawViewTest, RemoveAdsButtonGoesAwayOnlyAfterASuccessfulPurchase) {
    for (bool success : {true, false}) {
        SCOPED_TRACE(success);
        DrawSession s(Config("GooglePlay", false, success));
        ASSERT_TRUE(s.Tap("BtnNoAd"));
        s.StepSeconds(2.5);  // the desktop simulation takes two seconds to answer
        // With a failed answer nothing is recorded as paid and the button stays, so the player can
        // try again.
        EXPECT_EQ(AdManager::I()->IsPayRemoveAd(), success);
        EXPECT_EQ(s.Shown("BtnNoAd"), !success);
    }
}

// Where no ad ever shows there is nothing to buy away: the button says so instead of asking
// for a payment that cannot be made.
TEST(DrawViewTest, RemoveAdsWithoutAdsSaysSoInTheCurrentLanguage) {
    struct Case {
        const char* language;
        const char* toast;
    };
    for (const Case& c : {Case{"English", "No ads to remove in this version"},
                          Case{"Chinese(Simplified)", "此版本没有广告可去除"}}) {
        SCOPED_TRACE(c.language);
        engine::LogCapture log;
        DrawSession s(Config("NoAD"));
        engine::Localization::Shared().SetCurrentLanguage(c.language);
        ASSERT_TRUE(s.Tap("BtnNoAd"));
        s.Step();
        // The toast already has its text by now, so the language can go back before it is read.
        engine::Localization::Shared().SetCurrentLanguage(engine::Localization::kEnglish);
        const auto* toast = MessageManager::I->gameObject().GetComponentInChildren<engine::Text>();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->text(), c.toast);
        EXPECT_TRUE(log.Contains("remove ads: this platform shows no ads"));
        // The payment must not even be requested, and the button stays where it is.
        EXPECT_FALSE(log.Contains("ShowPay"));
        EXPECT_TRUE(s.Shown("BtnNoAd"));
    }
}

TEST(DrawViewTest, ARemoveAdsPurchaseOfAnEarlierRunKeepsTheButtonAway) {
    app::SessionConfig c = Config();
    DrawSession s(c);
    // Sets the paid flag directly and then builds the draw screen anew in the same session, which
    // has to read the flag when it opens, as a later run would.
    AdManager::I()->setIsPayRemoveAd(true);
    s.view()->gameObject().Destroy();
    ViewManager::I->Open("UI/View/DrawView");
    s.StepSeconds(0.5);
    EXPECT_FALSE(s.Shown("BtnNoAd"));
}

TEST(DrawViewTest, OnlyTheControlsTakePointersAndTheDrawingAreaStaysFree) {
    DrawSession s(Config());
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    struct Case {
        engine::Vec2 at;  // output pixels of the 750 x 1334 headless screen
        bool overUi;
    } cases[] = {
        {{375, 430}, false}, {{120, 250}, false}, {{650, 700}, false}, {{375, 900}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        // A move without a press: it puts finger 0 there without starting a stroke or pressing a
        // button, and the frame it steps lets the event system see the new place.
        s.Push(engine::PointerPhase::Move, 0, c.at);
        EXPECT_EQ(events->IsPointerOverGameObject(0), c.overUi);
    }
    // The counterpart to the free spots above: the centre of each of these buttons has to count as
    // UI, or a press there would reach the drawing area.
    for (const char* name :
         {"BtnSet", "BtnNoAd", "BtnUpgradeSeed", "BtnUpgradeAttack", "BtnRefresh"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* o = s.world().FindObject(name);
        ASSERT_NE(o, nullptr);
        s.Push(engine::PointerPhase::Move, 0, *engine::ScreenCenterOf(*o));
        EXPECT_TRUE(events->IsPointerOverGameObject(0));
    }
}

}  // namespace
