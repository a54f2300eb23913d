#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/page_conf.h"
#include "ui/screen_fixture.h"
#include "ui/win_dialog.h"

namespace {

// Every shown text under `root` that holds a number, with the real fonts.
std::vector<const engine::Text*> NumberTexts(const engine::SceneObject& root) {
    std::vector<const engine::Text*> found;
    std::vector<const engine::SceneObject*> open{&root};
    while (!open.empty()) {
        const engine::SceneObject* o = open.back();
        open.pop_back();
        if (!o->activeInHierarchy())
            continue;
        const auto* text = o->GetComponent<engine::Text>();
        if (text && text->text().find_first_of("0123456789") != std::string::npos)
            found.push_back(text);
        for (int i = 0; i < o->childCount(); ++i)
            open.push_back(&o->GetChild(i));
    }
    return found;
}

// Drawn at its fitted size, the text stays inside its rectangle.
void ExpectFits(ScreenFixture& f, const engine::Text& text) {
    SCOPED_TRACE(text.gameObject().name() + " \"" + text.text() + "\"");
    const float k = f.env.canvas.GetComponent<engine::Canvas>()->scaleFactor();
    const int pixels = text.DrawnPixelSize(f.env.fonts, k);
    const engine::UiRect r = text.rectTransform()->rect();
    const std::vector<std::string> lines = text.Lines(f.env.fonts, pixels, k);
    EXPECT_EQ(lines.size(), 1u) << "a number stays on one line";
    for (const std::string& line : lines)
        EXPECT_LE(f.env.fonts.MeasureWidth(text.font(), pixels, line), r.width * k + 0.5f);
    EXPECT_LE(f.env.fonts.LineHeight(text.font(), pixels), r.height * k + 0.5f);
}

struct Save {
    int level;
    float coins;
    float speedLevel;
};

class NumberFit : public testing::TestWithParam<Save> {};

// The badges, the coin display and the upgrade buttons' level and price labels.
TEST_P(NumberFit, TheDrawScreensNumbersFitTheirArt) {
    const Save& save = GetParam();
    ScreenFixture f(save.level, save.coins);
    f.state->speedLevel = save.speedLevel;
    engine::SceneObject& view = f.Open(PageConf::DrawView);
    f.env.Step(61);  // the coin display counts up to the balance
    const std::vector<const engine::Text*> numbers = NumberTexts(view);
    // Four badges (the fifth is the boss picture), the balance, two levels, one price (the
    // speed upgrade of a long run costs more than the balance and shows the video instead).
    EXPECT_GE(numbers.size(), 7u);
    for (const engine::Text* text : numbers)
        ExpectFits(f, *text);
}

INSTANTIATE_TEST_SUITE_P(Saves, NumberFit,
                         testing::Values(Save{1287, 123456, 1}, Save{99996, 99999999.0f, 99999},
                                         Save{1, 100, 1}),
                         [](const testing::TestParamInfo<Save>& param) {
                             return "Level" + std::to_string(param.param.level);
                         });

TEST(NumberFitSizes, ShortNumbersKeepTheirFontSize) {
    ScreenFixture f(1, 100);
    f.Open(PageConf::DrawView);
    f.env.Step(61);
    const float k = f.env.canvas.GetComponent<engine::Canvas>()->scaleFactor();
    for (const char* name : {"TxtLevel", "TxtCoin", "Txt"}) {
        SCOPED_TRACE(name);
        const auto* text = f.Find(name)->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->bestFit());
        EXPECT_EQ(text->DrawnPixelSize(f.env.fonts, k),
                  static_cast<int>(std::lround(static_cast<float>(text->fontSize()) * k)));
    }
}

TEST(NumberFitSizes, TheWinDialogsRewardLabelsShrinkToFit) {
    ScreenFixture f(3, 100);
    engine::SceneObject& dialog = f.Open(PageConf::WinDialog);
    auto* win = dialog.GetComponent<WinDialog>();
    ASSERT_NE(win, nullptr);
    for (engine::Text* text : {win->txtEarnOne.Get(), win->txtEarnMult.Get()}) {
        ASSERT_NE(text, nullptr);
        text->SetText("+99999999");
        ExpectFits(f, *text);
    }
}

}  // namespace
