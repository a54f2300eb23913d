/*
 * Checks that the font service measures and draws text with the shipped font, falls back to it
 * when another can't be loaded, and reuses drawn lines up to a fixed limit. Each service gets a
 * function that turns a font name into a path, and a render device that may be null. Tests of the
 * fallback start a LogCapture before the first measurement, since the warning comes once per
 * service and font.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset_root.h"
#include "engine/log.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_render_device.h"

namespace engine {
namespace {

constexpr const char* kShippedFont = "Fonts/InkbrawlSC-Bold.otf";

class SdlFontServiceTest : public ::testing::Test {
  protected:
    // Declared before the font service, which takes its pointer: members are built in this order
    // and destroyed in reverse, so the device outlives its user.
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::Offscreen(64, 64, Framing::Whole);
    SdlFontService fonts{[](std::string_view name) { return engine::AssetPath(name); },
                         device.get()};
};

TEST_F(SdlFontServiceTest, WidthGrowsWithTheTextAndTheSize) {
    const float shortWidth = fonts.MeasureWidth(kShippedFont, 32, "Play");
    const float longWidth = fonts.MeasureWidth(kShippedFont, 32, "Play again");
    EXPECT_GT(shortWidth, 0);
    EXPECT_GT(longWidth, shortWidth);
    // Twice the size need not give exactly twice the width, so the check asks only for clearly
    // more than one and a half times.
    EXPECT_GT(fonts.MeasureWidth(kShippedFont, 64, "Play"), shortWidth * 1.5f);
    EXPECT_EQ(fonts.MeasureWidth(kShippedFont, 32, ""), 0);
    EXPECT_EQ(fonts.MeasureWidth(kShippedFont, 0, "Play"), 0);
}

TEST_F(SdlFontServiceTest, ChineseTextMeasuresWithTheShippedFont) {
    LogCapture log;
    // Two characters of the game's own texts, wider than one.
    const float one = fonts.MeasureWidth(kShippedFont, 40, "设");
    const float two = fonts.MeasureWidth(kShippedFont, 40, "设置");
    EXPECT_GT(one, 20);
    EXPECT_GT(two, one);
    EXPECT_GT(fonts.LineHeight(kShippedFont, 40), 40);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SdlFontServiceTest, MissingFontFallsBackWithOneLogLine) {
    LogCapture log;
    const float width = fonts.MeasureWidth("Fonts/Nope.otf", 32, "Play");
    fonts.MeasureWidth("Fonts/Nope.otf", 32, "Again");
    // Neither another text nor another size of the same missing font adds a second log line.
    fonts.MeasureWidth("Fonts/Nope.otf", 20, "Again");
    EXPECT_GT(width, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], ::testing::HasSubstr("Fonts/Nope.otf"));
    EXPECT_THAT(log.lines()[0], ::testing::HasSubstr("InkbrawlSC-Bold.otf"));
}

// What is at a font's path but cannot be one: the shipped font stands in, as for a missing one.
TEST(SdlFontService, AFolderOrADamagedFileFallsBackToTheShippedFont) {
    const std::filesystem::path damaged =
        std::filesystem::temp_directory_path() / "inkbrawl-font-test-damaged.otf";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the service opens it.
    std::ofstream(damaged, std::ios::binary) << "OTTO but not a font at all";
    for (const std::string& path :
         {std::filesystem::temp_directory_path().string(), damaged.string()}) {
        SCOPED_TRACE(path);
        // Capture and service are new for each path, so each of the two cases has to log its own
        // single line.
        LogCapture log;
        SdlFontService fonts{[&path](std::string_view name) {
                                 // Only the test's name leads to the bad path; other names resolve
                                 // as usual, which lets the fallback find the shipped font.
                                 return name == "Fonts/Here.otf" ? path : engine::AssetPath(name);
                             },
                             nullptr};
        EXPECT_FLOAT_EQ(fonts.MeasureWidth("Fonts/Here.otf", 32, "Play"),
                        fonts.MeasureWidth(kShippedFont, 32, "Play"));
        fonts.MeasureWidth("Fonts/Here.otf", 20, "Play");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], ::testing::HasSubstr("InkbrawlSC-Bold.otf"));
    }
    std::filesystem::remove(damaged);
}

TEST_F(SdlFontServiceTest, RenderedLineIsAsWideAsMeasuredAndCached) {
    const auto line = fonts.RenderLine(kShippedFont, 32, "Play again");
    ASSERT_NE(line, nullptr);
    // A drawn line is a whole number of pixels wide while the measured width is a float, hence the
    // tolerance of one.
    EXPECT_NEAR(line->width(), fonts.MeasureWidth(kShippedFont, 32, "Play again"), 1);
    EXPECT_GE(line->height(), 32);
    // Getting the same object back shows the line was reused; the next check shows that the size
    // is part of what identifies it.
    EXPECT_EQ(fonts.RenderLine(kShippedFont, 32, "Play again"), line);
    EXPECT_NE(fonts.RenderLine(kShippedFont, 33, "Play again"), line);
    EXPECT_EQ(fonts.RenderLine(kShippedFont, 32, ""), nullptr);
}

TEST_F(SdlFontServiceTest, LineCacheStaysBoundedAndDropsTheLeastRecentlyUsed) {
    const auto first = fonts.RenderLine(kShippedFont, 12, "line 0");
    const auto second = fonts.RenderLine(kShippedFont, 12, "line 1");
    for (std::size_t i = 2; i <= SdlFontService::kLineCacheSize; ++i) {
        fonts.RenderLine(kShippedFont, 12, "line " + std::to_string(i));
        if (i == SdlFontService::kLineCacheSize / 2)
            fonts.RenderLine(kShippedFont, 12, "line 0");  // used again: no longer the oldest
    }
    EXPECT_EQ(fonts.cachedLines(), SdlFontService::kLineCacheSize);
    EXPECT_EQ(fonts.RenderLine(kShippedFont, 12, "line 0"), first);
    // "line 1" was the least recently used and was dropped: it is drawn anew.
    EXPECT_NE(fonts.RenderLine(kShippedFont, 12, "line 1"), second);
    EXPECT_EQ(fonts.cachedLines(), SdlFontService::kLineCacheSize);
}

// Measuring needs only the font, while a drawn line needs a device to hold it, so without one the
// result is null.
TEST(SdlFontService, WithoutADeviceMeasuresButDrawsNothing) {
    SdlFontService fonts([](std::string_view name) { return engine::AssetPath(name); }, nullptr);
    EXPECT_GT(fonts.MeasureWidth(kShippedFont, 20, "Play"), 0);
    EXPECT_EQ(fonts.RenderLine(kShippedFont, 20, "Play"), nullptr);
}

}  // namespace
}  // namespace engine
