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
    // The narrowest width that breaks no word.
    EXPECT_EQ(engine::WidestPiece("the quick\nbrown fox", measure), 5);
    EXPECT_EQ(engine::WidestPiece("画出。好", measure), 4);
    EXPECT_EQ(engine::WidestPiece("", measure), 0);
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

// Screens set their texts every tick: the same string is laid out once, and only a new
// string or a new width wraps it again.
TEST(TextRendering, AnUnchangedTextIsLaidOutOnceAndAChangeLaysItOutAgain) {
    UiWorld ui;
    auto& label = ui.Element("Label", nullptr, {0, 0}, {60, 200});
    auto& text = label.AddComponent<Text>();
    text.SetFontSize(20);  // 10 units a letter
    text.SetText("aaaa bbbb");
    for (int i = 0; i < 4; ++i) {
        text.SetText("aaaa bbbb");
        engine::RenderUi(ui.world, ui.device, &ui.fonts);
    }
    EXPECT_EQ(text.layoutCount(), 1);
    EXPECT_EQ(ui.device.draws.size(), 8u);  // two lines a frame

    text.SetText("aa bb");
    ui.device.draws.clear();
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    EXPECT_EQ(text.layoutCount(), 2);
    EXPECT_EQ(ui.device.draws.size(), 1u) << "one line now";

    label.GetComponent<engine::RectTransform>()->SetSizeDelta({30, 200});
    ui.device.draws.clear();
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    EXPECT_EQ(text.layoutCount(), 3);
    EXPECT_EQ(ui.device.draws.size(), 2u) << "wrapped in the narrower box";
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

namespace {

// The fake fonts: 0.5 x size per digit or letter, lines 1.25 x size apart.
TEST(TextBestFit, TheSizeDropsUntilTheTextFitsItsRectangleButNotBelowTheMinimum) {
    struct Case {
        const char* text;
        engine::Vec2 rect;
        int minSize;
        engine::HorizontalWrap wrap;
        int pixels;  // at font size 40 on a 750 x 1334 screen (one pixel a unit)
    };
    const Case cases[] = {
        {"12345", {100, 60}, 1, engine::HorizontalWrap::Overflow, 40},   // exactly fits
        {"123456", {100, 60}, 1, engine::HorizontalWrap::Overflow, 33},  // 3 x 33 <= 100
        {"12345678", {100, 60}, 1, engine::HorizontalWrap::Overflow, 25},
        {"1", {100, 30}, 1, engine::HorizontalWrap::Overflow, 24},  // 1.25 x 24 <= 30
        {"1234567890123456789012", {100, 60}, 12, engine::HorizontalWrap::Overflow, 12},
        // Wrapped: three lines of "aaaa" must stack in 60 units.
        {"aaaa bbbb cccc", {60, 60}, 1, engine::HorizontalWrap::Wrap, 16},
        {"aaaa bbbb", {60, 60}, 1, engine::HorizontalWrap::Wrap, 24},
        // Smaller rather than broken in two: 5 x 12 <= 60.
        {"abcdefghij", {60, 60}, 1, engine::HorizontalWrap::Wrap, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UiWorld ui;
        auto& text = ui.Element("Label", nullptr, {0, 0}, c.rect).AddComponent<Text>();
        text.SetFontSize(40);
        text.SetText(c.text);
        text.SetHorizontalOverflow(c.wrap);
        EXPECT_EQ(text.DrawnPixelSize(ui.fonts, 1), 40) << "off by default";
        text.SetBestFit(true);
        text.SetBestFitMinSize(c.minSize);
        EXPECT_EQ(text.DrawnPixelSize(ui.fonts, 1), c.pixels);
    }
}

TEST(TextBestFit, FitsInOutputPixelsAndDrawsAtTheFittedSize) {
    UiWorld ui({1080, 1920});
    auto& text = ui.Element("Label", nullptr, {0, 0}, {100, 60}).AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("123456");
    text.SetHorizontalOverflow(engine::HorizontalWrap::Overflow);
    text.SetBestFit(true);
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    const float k = ui.canvasObject.GetComponent<engine::Canvas>()->scaleFactor();
    ASSERT_EQ(ui.fonts.rendered.size(), 1u);
    const int pixels = ui.fonts.rendered[0].pixelSize;
    EXPECT_LT(pixels, std::lround(40 * k));
    // Half a pixel of slack, for rectangles that do not end on whole pixels.
    const float room = 100 * k + 0.5f;
    EXPECT_LE(3.0f * static_cast<float>(pixels), room) << "six digits fit the scaled width";
    EXPECT_GT(3.0f * static_cast<float>(pixels + 1), room) << "and one pixel more would not";
}

TEST(TextBestFit, AnUnchangedTextIsMeasuredOnceAndAChangeFitsAgain) {
    UiWorld ui;
    auto& label = ui.Element("Label", nullptr, {0, 0}, {100, 60});
    auto& text = label.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetHorizontalOverflow(engine::HorizontalWrap::Overflow);
    text.SetBestFit(true);
    text.SetText("123456");
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    const int measured = text.fitCount();
    EXPECT_GT(measured, 0);
    for (int i = 0; i < 5; ++i)
        engine::RenderUi(ui.world, ui.device, &ui.fonts);
    EXPECT_EQ(text.fitCount(), measured) << "no work per frame for the same text";

    text.SetText("12");
    EXPECT_EQ(text.DrawnPixelSize(ui.fonts, 1), 40) << "a shorter number grows back";
    EXPECT_GT(text.fitCount(), measured);
    const int again = text.fitCount();
    label.GetComponent<engine::RectTransform>()->SetSizeDelta({20, 60});
    EXPECT_EQ(text.DrawnPixelSize(ui.fonts, 1), 20) << "a narrower box fits again";
    EXPECT_GT(text.fitCount(), again);
}

}  // namespace
