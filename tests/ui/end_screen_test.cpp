#include <gtest/gtest.h>

#include <string>

#include "content/effect_templates.h"
#include "content/screen_templates.h"
#include "content/ui_templates.h"
#include "engine/asset_root.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "framework/dialog_manager.h"
#include "framework/fw.h"
#include "framework/page_conf.h"
#include "framework/view_manager.h"
#include "game/game_manager.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"
#include "services/effect2d_manager.h"
#include "support/queued_input.h"
#include "support/screen_world.h"
#include "ui/earn_receive.h"
#include "ui/win_dialog.h"

namespace {

// The end of a level on the real screens and dialogs: views, dialogs, the UI effects, the
// game state and the bridge on the recording SDK (so videos wait for an answer), or without
// ads (so they reward at once).
class EndScreenTest : public testing::Test {
  protected:
    engine::LogCapture log;
    ScreenWorld env;
    GameManager* gm = nullptr;

    ~EndScreenTest() override { AdManager::defaultPlatform = ::Platform::GooglePlay; }

    void Boot(int level, bool won, ::Platform platform = ::Platform::GooglePlay) {
        AdManager::defaultPlatform = platform;
        engine::Resources::SetAssetRoot(engine::AssetPath(""));
        content::RegisterUiTemplates(env.world);
        content::RegisterScreenTemplates(env.world);
        env.world.CreateObject("AudioManager").AddComponent<AudioManager>();
        env.world.CreateObject("DeviceManager").AddComponent<DeviceManager>();
        env.Layer("ViewManager").AddComponent<ViewManager>();
        env.Layer("DialogManager").AddComponent<DialogManager>().BgTemplate = content::kDialogBg;
        content::BuildEffect2d(env.canvas);
        input_.Attach(env.world);
        gm = &env.world.CreateObject("GameManager").AddComponent<GameManager>();
        env.Step();
        gm->level = level;
        gm->InitLevel();
        gm->levelRes = won;
    }
    // The fight is decided: the end screen opens and, a second later, the result dialog.
    void EndLevel() {
        ViewManager::I->Open(PageConf::EndView);
        env.StepSeconds(1.05);
    }
    WinDialog& Win() {
        auto* dialog =
            env.world.FindObject("BtnGet")->parent()->parent()->GetComponent<WinDialog>();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    void Tap(const std::string& name) {
        engine::SceneObject* o = env.world.FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        const auto at = engine::ScreenCenterOf(*o);
        ASSERT_TRUE(at) << name << " is not on screen";
        input_.push_back({engine::PointerPhase::Down, 0, *at});
        env.Step();
        input_.push_back({engine::PointerPhase::Up, 0, *at});
        env.Step();
    }
    void StopNeedleAt(float degrees) {
        WinDialog& dialog = Win();
        dialog.needle->SetLocalEulerAngles({0, 0, degrees - 1});
        dialog.angleSpd = {0, 0, 1};
        env.Step();  // one tick brings it to `degrees` and picks the sector
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log.lines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    bool Played(const std::string& clip) const {
        for (const auto& p : env.audio.played()) {
            if (p.clip == clip)
                return true;
        }
        return false;
    }

  private:
    QueuedInput input_;
};

TEST_F(EndScreenTest, TheEndScreenEndsTheLevelAndOpensTheResultDialogASecondLater) {
    Boot(3, true);
    gm->isDownBtnLeft = gm->isDownBtnRight = true;
    AudioManager::I->PlayMusic("擂台对战背景bgm");
    env.Step();
    ViewManager::I->Open(PageConf::EndView);
    env.Step();
    EXPECT_EQ(gm->gameStep, "End");
    EXPECT_FALSE(gm->isDownBtnLeft);
    EXPECT_FALSE(gm->isDownBtnRight);
    EXPECT_FALSE(AudioManager::I->musicAudioSource->IsPlaying());
    EXPECT_TRUE(log.Contains("LogEvent lv_3_finish"));
    env.StepSeconds(0.9);
    EXPECT_FALSE(DialogManager::I->IsOpen());
    env.StepSeconds(0.15);
    EXPECT_TRUE(DialogManager::I->IsOpen(PageConf::WinDialog));
    EXPECT_TRUE(Played("胜利"));
}

// Where the needle stops decides the multiplier, paid once a video has been watched; later
// presses and replayed answers pay nothing more.
struct NeedleCase {
    float angle;
    float paid;
    const char* label;
};

class NeedleStop : public EndScreenTest, public testing::WithParamInterface<NeedleCase> {};

TEST_P(NeedleStop, TheGetButtonPaysTheSectorOfTheStoppedNeedleOnce) {
    const NeedleCase& c = GetParam();
    Boot(2, true);
    EndLevel();
    StopNeedleAt(c.angle);
    EXPECT_EQ(Win().txtEarnMult->text(), c.label);
    const float before = gm->coin();
    Tap("BtnGet");
    EXPECT_FALSE(Win().status) << "the needle stops at the press";
    EXPECT_FLOAT_EQ(gm->coin(), before) << "nothing is paid before the video has played";
    env.Answer("AfterPlayVideo", "success");
    EXPECT_FLOAT_EQ(gm->coin(), before + c.paid);
    EXPECT_TRUE(Win().isClosed);
    EXPECT_TRUE(Fw::Effect2d()->ReceiveCoin->activeSelf()) << "the coins fly in";
    Tap("BtnGet");
    Tap("BtnClose");
    env.Answer("AfterPlayVideo", "success");
    EXPECT_FLOAT_EQ(gm->coin(), before + c.paid);
    EXPECT_EQ(env.sdk.CountCalls("ShowVideo"), 1);
}

INSTANTIATE_TEST_SUITE_P(Sectors, NeedleStop,
                         testing::Values(NeedleCase{10, 500, "+500"}, NeedleCase{-70, 200, "+200"},
                                         NeedleCase{30, 300, "+300"},
                                         NeedleCase{-40, 300, "+300"}));

TEST_F(EndScreenTest, TheNeedleSwingsOneDegreeATickAndTurnsJustPastEachBound) {
    Boot(2, true);
    EndLevel();
    WinDialog& dialog = Win();
    dialog.needle->SetLocalEulerAngles({});
    dialog.angleSpd = {0, 0, 1};
    env.Step(91);
    EXPECT_NEAR(dialog.NeedleAngle(), 91, 1e-3);
    EXPECT_FLOAT_EQ(dialog.angleSpd.z, -1);
    env.Step(182);
    EXPECT_NEAR(dialog.NeedleAngle(), -91, 1e-3);
    EXPECT_FLOAT_EQ(dialog.angleSpd.z, 1);
}

// A video left before its end gives no answer at all: both buttons still work, and the
// plain one then pays the single reward, once, whatever answer comes late.
TEST_F(EndScreenTest, AfterAnUnfinishedVideoTheCloseButtonPaysTheSingleRewardOnce) {
    Boot(2, true);
    EndLevel();
    StopNeedleAt(10);
    const float before = gm->coin();
    Tap("BtnGet");
    env.Answer("AfterPlayVideo", "fail");
    EXPECT_FLOAT_EQ(gm->coin(), before);
    EXPECT_FALSE(Win().isClosed);
    Tap("BtnGet");
    EXPECT_EQ(env.sdk.CountCalls("ShowVideo"), 2) << "the get button still works";
    Tap("BtnClose");
    EXPECT_FLOAT_EQ(gm->coin(), before + 100);
    env.Answer("AfterPlayVideo", "success");
    EXPECT_FLOAT_EQ(gm->coin(), before + 100) << "a late answer pays nothing more";
    EXPECT_EQ(Count("Receive Coin"), 1);
    EXPECT_TRUE(DialogManager::I->IsOpen(PageConf::WinDialog)) << "it closes a second later";
    env.StepSeconds(1.05);
    EXPECT_FALSE(DialogManager::I->IsOpen(PageConf::WinDialog));
}

TEST_F(EndScreenTest, WithoutAdsTheGetButtonPaysTheStoppedSectorAtOnce) {
    Boot(2, true, ::Platform::NoAD);
    EndLevel();
    StopNeedleAt(-70);
    const float before = gm->coin();
    Tap("BtnGet");
    EXPECT_FLOAT_EQ(gm->coin(), before + 200);
}

// The coins burst out of the button that paid them and fly to the coin display.
class CoinBurst : public EndScreenTest, public testing::WithParamInterface<const char*> {};

TEST_P(CoinBurst, TheCoinsBurstOutOfTheButtonThatWasTapped) {
    const char* button = GetParam();
    Boot(2, true, ::Platform::NoAD);
    EndLevel();
    const engine::SceneObject* tapped = env.world.FindObject(button);
    ASSERT_NE(tapped, nullptr);
    const auto corners = tapped->GetComponent<engine::RectTransform>()->canvasCorners();
    const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    Tap(button);
    const engine::SceneObject& receiver = *Fw::Effect2d()->ReceiveCoin;
    ASSERT_TRUE(receiver.activeSelf()) << "the coins fly in";
    const auto* fly = receiver.GetComponent<EarnReceive>();
    ASSERT_NE(fly, nullptr);
    ASSERT_FALSE(fly->pool.empty());
    // A coin's first steps are a twentieth of the way to a scatter point 300 units off at most.
    const auto home = receiver.GetComponent<engine::RectTransform>()->canvasCorners();
    for (const auto& piece : fly->pool) {
        const auto* rect = piece->GetComponent<engine::RectTransform>();
        const engine::Vec2 at{rect->anchoredPosition().x + (home[0].x + home[2].x) / 2,
                              rect->anchoredPosition().y + (home[0].y + home[2].y) / 2};
        EXPECT_LT((at - centre).Length(), 40) << "a coin starts far from the button";
    }
}

INSTANTIATE_TEST_SUITE_P(BothButtons, CoinBurst, testing::Values("BtnClose", "BtnGet"));

// A button that promises a video carries the mark only where a video will play.
struct MarkCase {
    ::Platform platform;
    const char* sprite;
};

class GetButtonMark : public EndScreenTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(GetButtonMark, TheVideoMarkShowsOnlyWhereAVideoPlays) {
    Boot(2, true, GetParam().platform);
    EndLevel();
    const auto* image = env.world.FindObject("BtnGet")->GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite());
    EXPECT_EQ(image->sprite()->name, GetParam().sprite);
}

INSTANTIATE_TEST_SUITE_P(Platforms, GetButtonMark,
                         testing::Values(MarkCase{::Platform::GooglePlay, "btn_get"},
                                         MarkCase{::Platform::NoAD, "btn_base_green"}));

// Winning level 1: the single reward, the rating prompt and no interstitial, the level saved
// as 2, and the draw screen of level 2.
TEST_F(EndScreenTest, AWonFirstLevelAsksForARatingAdvancesSavesAndDrawsTheNextLevel) {
    Boot(1, true);
    env.StepSeconds(10);  // past the save throttle of the start
    EndLevel();
    Tap("BtnClose");
    EXPECT_FLOAT_EQ(gm->coin(), 200);
    env.StepSeconds(1.05);
    EXPECT_EQ(env.sdk.CountCalls("showGooglePlayAssess"), 1);
    EXPECT_EQ(env.sdk.CountCalls("ShowInterstitial"), 0);
    EXPECT_EQ(gm->level, 2);
    EXPECT_EQ(env.preferences.GetInt("level", 0), 2);
    EXPECT_FLOAT_EQ(env.preferences.GetFloat("coin", 0), 200);
    EXPECT_TRUE(log.Contains("INITLEVEL1|-1|-1"));
    env.StepSeconds(0.5);
    EXPECT_EQ(gm->gameStep, "Draw");
    EXPECT_NE(env.world.FindObject("BtnUpgradeAttack"), nullptr);
}

TEST_F(EndScreenTest, ALostFirstLevelPaysNothingAsksForARatingAndStaysAtLevelOne) {
    Boot(1, false);
    EndLevel();
    EXPECT_TRUE(DialogManager::I->IsOpen(PageConf::FailDialog));
    EXPECT_TRUE(Played("失败"));
    EXPECT_EQ(env.world.FindObject("BtnGet"), nullptr);
    const std::size_t buzzes = env.haptics.requestCount();
    Tap("BtnClose");
    EXPECT_GT(env.haptics.requestCount(), buzzes);
    EXPECT_FALSE(DialogManager::I->IsOpen(PageConf::FailDialog)) << "it closes at once";
    EXPECT_EQ(env.sdk.CountCalls("showGooglePlayAssess"), 1);
    EXPECT_EQ(gm->level, 1);
    EXPECT_FLOAT_EQ(gm->coin(), 100);
    EXPECT_EQ(Count("Receive Coin"), 0);
    env.StepSeconds(0.5);
    EXPECT_EQ(gm->gameStep, "Draw");
}

struct InterstitialCase {
    int level;
    bool won;
    int interstitials;
};
class InterstitialFrom : public EndScreenTest,
                         public testing::WithParamInterface<InterstitialCase> {};

// The ask looks at the level just played: from the second on, won or lost.
TEST_P(InterstitialFrom, TheInterstitialIsAskedForFromTheSecondLevelOn) {
    const InterstitialCase c = GetParam();
    Boot(c.level, c.won);
    EndLevel();
    Tap("BtnClose");
    env.StepSeconds(1.05);
    EXPECT_EQ(env.sdk.CountCalls("ShowInterstitial"), c.interstitials);
}
INSTANTIATE_TEST_SUITE_P(Levels, InterstitialFrom,
                         testing::Values(InterstitialCase{1, true, 0},
                                         InterstitialCase{1, false, 0},
                                         InterstitialCase{2, true, 1},
                                         InterstitialCase{2, false, 1}));

// From level 2 on each end asks for a "time" interstitial, which the bridge holds back
// while its 20 s gap runs.
TEST_F(EndScreenTest, EndingLevelThreeAsksForAnInterstitialButNotTwiceWithinTheGap) {
    Boot(3, false);
    EndLevel();
    Tap("BtnClose");
    EXPECT_EQ(env.sdk.CountCalls("ShowInterstitial"), 1);
    EXPECT_EQ(env.sdk.CallTexts().back(), "ShowInterstitial(\"time\")");
    env.Answer("AfterPlayInterstitial", "time");
    EXPECT_EQ(env.sdk.CountCalls("showGooglePlayAssess"), 0);

    ViewManager::I->Open(PageConf::EndView);
    env.StepSeconds(1.05);
    Tap("BtnClose");
    EXPECT_EQ(env.sdk.CountCalls("ShowInterstitial"), 1) << "inside the 20 s gap";
}

}  // namespace
