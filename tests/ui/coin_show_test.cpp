/*
 * Checks the coin display, which counts towards a changed balance in equal whole steps, one per
 * frame. The fixture builds a CoinShow with a text child by hand and lets its first count finish,
 * so a test starts at rest on 100. Tests change the balance through the game state, which the
 * display hears of by an event, then step frames and compare the shown value, the target and the
 * text.
 */
#include <gtest/gtest.h>

#include "content/ui_builder.h"
#include "ui/coin_show.h"
#include "ui/screen_fixture.h"

namespace {

class CoinShowTest : public testing::Test {
  protected:
    ScreenFixture f{1, 100};
    CoinShow* show = nullptr;
    engine::Text* text = nullptr;

    // Components are added before any frame is stepped, so CoinShow finds its text child when it
    // starts. Counting from 0 to 100 goes by 2 a tick and takes 50 ticks, so 61 frames leave it at
    // rest.
    void SetUp() override {
        engine::SceneObject& o = f.env.world.CreateObject("CoinShow", &f.env.canvas);
        o.AddComponent<engine::RectTransform>();
        engine::SceneObject& label = f.env.world.CreateObject("Txt", &o);
        label.AddComponent<engine::RectTransform>();
        text = &label.AddComponent<engine::Text>();
        show = &o.AddComponent<CoinShow>();
        // The first start counts up from 0 to the balance.
        f.env.Step(61);
    }

    // Ticks until the display stops, with every value shown on the way.
    std::vector<float> CountTo(float balance) {
        f.state->setCoin(balance);
        std::vector<float> seen;
        // A `space` of 0 means that the display is at rest; the limit of 200 ends a count that
        // never arrives.
        for (int i = 0; i < 200 && show->space != 0; ++i) {
            f.env.Step();
            seen.push_back(show->cur);
        }
        return seen;
    }
};

TEST_F(CoinShowTest, StepIsASixtiethRoundedAwayFromZero) {
    // The distance is divided by 60 and rounded away from 0: 61 / 60 gives 2, -50 / 60 gives -1
    // and -121 / 60 gives -3, while no distance gives 0.
    struct Case {
        float from, to, step;
    } cases[] = {{100, 700, 10}, {700, 650, -1}, {0, 1, 1},   {5, 4, -1},
                 {0, 61, 2},     {0, 60, 1},     {10, 10, 0}, {0, -121, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_EQ(CoinShow::StepFor(c.from, c.to), c.step);
    }
}

TEST_F(CoinShowTest, FirstStartCountsUpToTheBalance) {
    EXPECT_EQ(show->cur, 100);
    EXPECT_EQ(text->text(), "100");
}

TEST_F(CoinShowTest, CountsEachChangeInEqualWholeStepsEndingOnTheBalance) {
    struct Case {
        float to;
        std::size_t ticks;
        float step;
    } cases[] = {{700, 60, 10}, {650, 50, -1}, {651, 1, 1}, {650, 1, -1}};
    // The cases share one display and build on each other: 100 to 700 by 10 takes 60 ticks, then
    // 700 to 650 by -1 takes 50. Their order matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const float from = show->cur;
        const auto seen = CountTo(c.to);
        ASSERT_EQ(seen.size(), c.ticks);
        EXPECT_EQ(seen.front(), from + c.step);
        EXPECT_EQ(seen.back(), c.to);
        EXPECT_EQ(text->text(), std::to_string(static_cast<int>(c.to)));
    }
}

TEST_F(CoinShowTest, AChangeDuringACountRestartsFromTheShownValue) {
    f.state->setCoin(700);
    f.env.Step(30);
    // 30 ticks of 10 from 100.
    EXPECT_EQ(show->cur, 400);
    const auto seen = CountTo(100);
    EXPECT_EQ(seen.front(), 395);  // (100 - 400) / 60 = -5 a tick
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(show->cur, 100);
}

TEST_F(CoinShowTest, AHiddenDisplayStopsListeningAndCatchesUpWhenShownAgain) {
    show->gameObject().SetActive(false);
    f.state->setCoin(400);  // heard by nobody: the listener is off the bus
    EXPECT_EQ(show->to, 100);
    show->gameObject().SetActive(true);
    // No frame is stepped in between, so being shown again must itself read the balance. The count
    // that follows is (400 - 100) / 60 = 5 a tick for 60 ticks.
    EXPECT_EQ(show->to, 400);
    f.env.Step(60);
    EXPECT_EQ(show->cur, 400);
    f.state->setCoin(460);
    EXPECT_EQ(show->to, 460) << "listening again";
}

}  // namespace
