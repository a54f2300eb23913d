/*
 * Steps a headless world through the coin fly-in and reads back the recorded sounds and the coins'
 * own fields. Showing the receiver starts a fly-in, so each test begins with SetActive(true),
 * advances the clock, then looks at the pool or the played clips. A coin heads for a scatter
 * point, then for the target.
 */
#include <gtest/gtest.h>

#include "content/effect_templates.h"
#include "platform/headless/null_audio.h"
#include "ui/earn_receive.h"
#include "ui/screen_fixture.h"

namespace {

class EarnReceiveTest : public testing::Test {
  protected:
    ScreenFixture f;
    engine::SceneObject* receiver = nullptr;

    void SetUp() override {
        engine::SceneObject& o = f.env.world.CreateObject("EarnReceive", &f.env.canvas);
        o.AddComponent<engine::RectTransform>();
        o.SetActive(false);  // the effects manager shows it to start a fly-in
        o.AddComponent<EarnReceive>().singleTemplate = content::kCoinPiece;
        receiver = &o;
    }
    std::vector<double> CoinSounds() const {
        std::vector<double> at;
        for (const auto& p : f.env.audio.played()) {
            if (p.clip == "earn_coin") {
                EXPECT_FALSE(p.loop);
                at.push_back(p.time);
            }
        }
        return at;
    }
};

TEST_F(EarnReceiveTest, OneFlyInPlaysFifteenCoinSoundsOneToTwoSecondsAfterItStarts) {
    receiver->SetActive(true);
    const double start = f.env.world.time().time;
    f.env.StepSeconds(2.1);
    const auto sounds = CoinSounds();
    ASSERT_EQ(sounds.size(), 15u);
    for (double t : sounds) {
        // Each of the two legs lasts 0.5 to 1 s, so a coin sounds 1 to 2 s after the start; time
        // moves in whole steps, hence the two frames of slack at the upper end.
        EXPECT_GE(t - start, 1.0 - 1e-6);
        EXPECT_LE(t - start, 2.0 + 2 * ScreenWorld::kFrame);
    }
    for (const auto& piece : receiver->GetComponent<EarnReceive>()->pool)
        EXPECT_FALSE(piece->activeSelf()) << "every coin hides after its sound";
}

TEST_F(EarnReceiveTest, EachShowingReusesTheSameFifteenCoins) {
    receiver->SetActive(true);
    const auto first = receiver->GetComponent<EarnReceive>()->pool;
    ASSERT_EQ(first.size(), 15u);
    EXPECT_EQ(receiver->childCount(), 15);
    // Half a second is short of the earliest landing at 1 s, so the interrupted showing adds no
    // sounds and the final count is still 15.
    f.env.StepSeconds(0.5);
    receiver->SetActive(false);
    receiver->SetActive(true);  // coins still flying start again
    EXPECT_EQ(receiver->childCount(), 15);
    EXPECT_EQ(receiver->GetComponent<EarnReceive>()->pool, first);
    f.env.StepSeconds(2.1);
    EXPECT_EQ(CoinSounds().size(), 15u);
}

TEST_F(EarnReceiveTest, CoinsScatterThenHeadForTheTarget) {
    receiver->SetActive(true);
    auto* coin = receiver->GetComponent<EarnReceive>()->pool.front()->GetComponent<EarnSingle>();
    ASSERT_NE(coin, nullptr);
    const float reach = std::hypot(coin->to1.x, coin->to1.y);
    EXPECT_LE(reach, 300.0f);
    EXPECT_EQ(coin->to2.x, 370);
    EXPECT_EQ(coin->to2.y, 800);
    EXPECT_GE(coin->time1 - coin->time0, 0.5f);
    EXPECT_LE(coin->time1 - coin->time0, 1.0f);
    EXPECT_GE(coin->time2 - coin->time1, 0.5f);
    EXPECT_LE(coin->time2 - coin->time1, 1.0f);
    f.env.Step();
    const engine::Vec2 p = coin->rt->anchoredPosition();
    // The coin starts from the origin and its first step covers 0.015 of the way: a scatter point
    // at x = 200 gives 3.
    EXPECT_NEAR(p.x, coin->to1.x * 0.015f, 1e-3);
    EXPECT_NEAR(p.y, coin->to1.y * 0.015f, 1e-3);

    // Past the scatter each step covers a twentieth of what is left to the target.
    while (static_cast<float>(f.env.now()) < coin->time1)
        f.env.Step();
    // The measured step has to end before time2, while the coin is still on its second leg. From x
    // = 100 towards 370 that step gives 100 + 270 * 0.05 = 113.5.
    ASSERT_LT(static_cast<float>(f.env.now()) + 0.02f, coin->time2);
    const engine::Vec2 from = coin->rt->anchoredPosition();
    f.env.Step();
    const engine::Vec2 next = coin->rt->anchoredPosition();
    EXPECT_NEAR(next.x, from.x + (coin->to2.x - from.x) * 0.05f, 1e-3);
    EXPECT_NEAR(next.y, from.y + (coin->to2.y - from.y) * 0.05f, 1e-3);
}

}  // namespace
