/*
 * Runs the attack and speed upgrade buttons against a game state and checks that their look and
 * effect agree with it. Apart from the plain price check, the cases open the view on a
 * ScreenFixture with a starting coin balance, find a button, then tap it or change the state
 * directly. The buttons redraw on a tick, so a state change needs f.env.Step() before the new look
 * can be read. Read() turns the button's visible parts into a Look and checks on the way that they
 * fit one mode, coins or video.
 */
#include <gtest/gtest.h>

#include "engine/ui/localized_text.h"
#include "services/ad_manager.h"
#include "ui/btn_upgrade_attack.h"
#include "ui/btn_upgrade_speed.h"
#include "ui/screen_fixture.h"

namespace {

// A snapshot by value: it doesn't follow the button, so it has to be read again after a tap or a
// step.
struct Look {
    bool video;
    std::string price;  // shown price, "" in video mode
    std::string level;
};

// Video mode: the level comes for a video, or at once where no video plays.
Look Read(const BtnUpgrade& b) {
    // The video label decides the mode, and the mark, the coin and the price text are then checked
    // against it.
    const bool video = b.txtAd->activeSelf();
    const AdManager* bridge = AdManager::Existing();
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. With no bridge yet, video mode is still expected to show the mark.
    EXPECT_EQ(video && (!bridge || bridge->ad), b.ad->activeSelf()) << "the video mark";
    EXPECT_EQ(!video, b.coin->activeSelf());
    EXPECT_EQ(!video, b.txtCoin->gameObject().activeSelf());
    return {video, video ? "" : b.txtCoin->text(), b.txtLevel->text()};
}

TEST(UpgradeButtonTest, PriceIsAHundredCoinsPerLevel) {
    EXPECT_EQ(BtnUpgrade::PriceFor(1), 100);
    EXPECT_EQ(BtnUpgrade::PriceFor(2), 200);
    EXPECT_EQ(BtnUpgrade::PriceFor(7), 700);
}

TEST(UpgradeButtonTest, BuyingWithCoinsRaisesTheLevelAndTheNextPriceMayNeedAVideo) {
    // 150 coins pay the first price of 100 and leave 50, which is short of the next price of 200,
    // so one tap leads into video mode.
    ScreenFixture f(1, 150);
    f.Open("UI/View/DrawView");
    auto* attack = f.Find("BtnUpgradeAttack")->GetComponent<BtnUpgradeAttack>();
    ASSERT_NE(attack, nullptr);
    Look look = Read(*attack);
    EXPECT_FALSE(look.video);
    EXPECT_EQ(look.price, "100");
    EXPECT_EQ(look.level, "Lv1");

    f.Tap("BtnUpgradeAttack");
    EXPECT_EQ(f.state->coin(), 50);
    EXPECT_EQ(f.state->attackLevel, 2);
    EXPECT_EQ(f.state->speedLevel, 1) << "only its own level";
    f.env.Step();
    look = Read(*attack);
    EXPECT_TRUE(look.video);
    // Read from the button itself, since Look leaves the price empty in video mode.
    EXPECT_EQ(attack->price, 200);
    EXPECT_EQ(look.level, "Lv2");
}

TEST(UpgradeButtonTest, ABalanceEqualToThePriceBuys) {
    ScreenFixture f(1, 200);
    // Set before the view opens, so the first look already offers level 2 at 2 * 100 = 200 coins.
    f.state->speedLevel = 2;
    f.Open("UI/View/DrawView");
    auto* speed = f.Find("BtnUpgradeSeed")->GetComponent<BtnUpgradeSpeed>();
    ASSERT_NE(speed, nullptr);
    const Look look = Read(*speed);
    EXPECT_FALSE(look.video);
    EXPECT_EQ(look.price, "200");
    f.Tap("BtnUpgradeSeed");
    EXPECT_EQ(f.state->coin(), 0);
    EXPECT_EQ(f.state->speedLevel, 3);
    EXPECT_EQ(f.state->attackLevel, 1);
}

TEST(UpgradeButtonTest, VideoModeRaisesTheLevelForAWatchedVideoAndKeepsTheCoins) {
    // Without a native side the bridge rewards every video at once.
    ScreenFixture f(1, 40);
    f.Open("UI/View/DrawView");
    auto* attack = f.Find("BtnUpgradeAttack")->GetComponent<BtnUpgradeAttack>();
    ASSERT_TRUE(Read(*attack).video);
    f.Tap("BtnUpgradeAttack");
    EXPECT_EQ(f.state->attackLevel, 2);
    EXPECT_EQ(f.state->coin(), 40);
}

// A button that promises a video shows the mark only where a video will play.
TEST(UpgradeButtonTest, TheVideoMarkAndItsLabelShowOnlyWhereAVideoPlays) {
    struct Case {
        const char* name;
        bool videosPlay;
        const char* label;
    };
    for (const Case c : {Case{"a platform with videos", true, "WatchVideo"},
                         Case{"a platform without", false, "Free"}}) {
        SCOPED_TRACE(c.name);
        ScreenFixture f(1, 40);
        // The bridge's flag outlives the fixture, so its value is kept here and put back at the
        // end of the pass.
        const bool before = AdManager::I()->ad;
        AdManager::I()->ad = c.videosPlay;
        f.Open("UI/View/DrawView");
        auto* attack = f.Find("BtnUpgradeAttack")->GetComponent<BtnUpgradeAttack>();
        ASSERT_NE(attack, nullptr);
        f.env.Step();
        EXPECT_TRUE(attack->txtAd->activeSelf());
        EXPECT_EQ(attack->ad->activeSelf(), c.videosPlay);
        EXPECT_EQ(attack->txtAd->GetComponent<engine::LocalizedText>()->term(), c.label);
        AdManager::I()->ad = before;
    }
}

TEST(UpgradeButtonTest, CoinsSpentElsewhereBeforeTheClickBuyNothing) {
    ScreenFixture f(1, 100);
    f.Open("UI/View/DrawView");
    auto* attack = f.Find("BtnUpgradeAttack")->GetComponent<BtnUpgradeAttack>();
    ASSERT_FALSE(Read(*attack).video);
    f.state->setCoin(99);  // after the last refresh: the button still offers coins
    // Calls the handler directly, with no tick after setCoin. The click has to compare the balance
    // again: 99 is below 100, so level and coins both stay.
    attack->OnBtnClick();
    EXPECT_EQ(f.state->attackLevel, 1);
    EXPECT_EQ(f.state->coin(), 99);
}

// The labels follow the state at every tick, whoever else wrote them in between.
TEST(UpgradeButtonTest, LabelsFollowTheLevelAndTheCoinsEveryTick) {
    ScreenFixture f(1, 1000);
    f.Open("UI/View/DrawView");
    auto* speed = f.Find("BtnUpgradeSeed")->GetComponent<BtnUpgradeSpeed>();
    ASSERT_NE(speed, nullptr);
    f.state->speedLevel = 4;
    f.env.Step();
    EXPECT_EQ(Read(*speed).level, "Lv4");
    EXPECT_EQ(Read(*speed).price, "400");
    // Level and coins don't change here, so a button that redraws only when the state changes
    // would leave the question marks standing.
    speed->txtLevel->SetText("?");
    speed->txtCoin->SetText("?");
    f.env.Step();
    EXPECT_EQ(Read(*speed).level, "Lv4");
    EXPECT_EQ(Read(*speed).price, "400");
    // 300 is below the price of 400 and switches to video. 500 switches back, which the price text
    // proves, as it would be empty in video mode.
    f.state->setCoin(300);
    f.env.Step();
    EXPECT_TRUE(Read(*speed).video);
    f.state->setCoin(500);
    f.env.Step();
    EXPECT_EQ(Read(*speed).price, "400");
}

}  // namespace
