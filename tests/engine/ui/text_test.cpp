#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_world.h"

using engine::Text;
using engine::WrapText;

namespace {

TEST(TextPreferredWidth, IsTheWidestLineAtTheFontSizeInCanvasUnits) {
    struct Case {
        const char* text;
        int size;
        float width;
    };
    const Case cases[] = {
        {"Hello", 20, 50},
        {"请先画出生物！", 30, 210},
        {"ab\nabcd\nabc", 10, 20},
        {"", 40, 0},
    };
    // The canvas scale must not matter: preferred width is in canvas units.
    UiWorld ui({1080, 1920});
    auto& text = ui.Element("Label", nullptr, {0, 0}, {10, 10}).AddComponent<Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.SetText(c.text);
        text.SetFontSize(c.size);
        EXPECT_FLOAT_EQ(text.preferredWidth(), c.width);
    }
}

TEST(TextPreferredWidth, WithoutFontServiceIsZeroWithOneLogLine) {
    engine::LogCapture log;
    engine::World world;
    auto& o = world.CreateObject("Label");
    o.AddComponent<engine::RectTransform>();
    auto& text = o.AddComponent<Text>();
    text.SetText("Hello");
    EXPECT_EQ(text.preferredWidth(), 0);
    EXPECT_EQ(text.preferredWidth(), 0);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no font service"));
}

TEST(TextWrap, BreaksBetweenWordsAroundCjkAndInsideOverlongWords) {
    // One unit per byte-sized character, two per wider one.
    auto measure = [](std::string_view s) {
        float w = 0;
        for (std::size_t i = 0; i < s.size();) {
            auto b = static_cast<unsigned char>(s[i]);
            std::size_t n = b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            w += n == 1 ? 1.0f : 2.0f;
            i += n;
        }
        return w;
    };
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"the quick brown fox", 10, {"the quick", "brown fox"}},
        {"the quick brown fox", 0, {"the quick brown fox"}},
        {"one\ntwo three", 5, {"one", "two", "three"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"请先画出生物", 5, {"请先", "画出", "生物"}},
        {"Draw 请先画", 8, {"Draw 请", "先画"}},
        {"", 5, {""}},
        {"ab cd", 2, {"ab", "cd"}},             // the breaking space may not overflow a full line
        {"画出。好", 4, {"画", "出。", "好"}},  // closing punctuation stays with its character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapText(c.text, c.width, measure), c.lines);
    }
}

TEST(TextRendering, DrawsAtFontSizeTimesCanvasScaleAndWrapsInThePixelWidth) {
    UiWorld ui({1080, 1920});
    auto& o = ui.Element("Label", nullptr, {0, 0}, {80, 200});
    auto& text = o.AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("aaaa bbbb cccc");
    engine::RenderUi(ui.world, ui.device, &ui.fonts);

    float k = ui.canvasObject.GetComponent<engine::Canvas>()->scaleFactor();
    int pixelSize = static_cast<int>(std::lround(20 * k));
    // 80 units are 115 pixels: one word (58 pixels) fits, two (130.5) do not.
    ASSERT_EQ(ui.fonts.rendered.size(), 3u);
    for (const auto& r : ui.fonts.rendered) {
        EXPECT_EQ(r.pixelSize, pixelSize);
        EXPECT_EQ(r.font, Text::kDefaultFont);
    }
    EXPECT_EQ(ui.fonts.rendered[1].text, "bbbb");
    // Upper left alignment: the first line's quad starts at the rectangle's left edge.
    const auto& first = ui.device.draws.at(0);
    EXPECT_NEAR(first.vertices[0].position.x, 540 - 40 * k, 1.0f);  // on a whole pixel
    // The same text again reuses its rendered lines.
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    EXPECT_EQ(ui.fonts.rendered.size(), 3u);
}

TEST(TextRendering, TruncateDropsLinesThatDoNotFit) {
    UiWorld ui;
    auto& text = ui.Element("Label", nullptr, {0, 0}, {40, 30}).AddComponent<Text>();
    text.SetFontSize(20);  // lines 25 apart
    text.SetText("aaaa\nbbbb\ncccc");
    text.SetVerticalOverflow(engine::VerticalWrap::Truncate);
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    EXPECT_EQ(ui.device.draws.size(), 1u);
    text.SetVerticalOverflow(engine::VerticalWrap::Overflow);
    ui.device.draws.clear();
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    EXPECT_EQ(ui.device.draws.size(), 3u);
}

}  // namespace
