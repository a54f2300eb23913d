#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, ReadsEveryOption) {
    const auto r = app::ParseOptions(
        {"--headless", "--seconds", "1.5", "--seed", "42", "--data-dir", "/tmp/d", "--platform",
         "NoAD", "--test-features", "--dump-state", "s.json", "--sdk-answer", "fail"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 1.5);
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.platform, "NoAD");
    EXPECT_TRUE(r.options.testFeatures);
    EXPECT_EQ(r.options.dumpState, "s.json");
    EXPECT_FALSE(r.options.sdkAnswerSuccess);
    EXPECT_EQ(app::ParseOptions({"--language", "Chinese(Traditional)"}).options.language,
              "Chinese(Traditional)");
}

TEST(Options, RejectsWhatItDoesNotUnderstand) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--frames", "-0"},
        {"--frames", "0"},
        {"--frames", "2147483647"},
        {"--seconds", "inf"},
        {"--seconds", "infinity"},
        {"--seconds", "nan"},
        {"--seconds", "1e308"},
        {"--seconds", "0"},
        {"--seconds", "-3"},
        {"--autoplay", "2147483647"},
        {"--platform", "Steam"},
        {"--sdk-answer", "x"},
        {"--seed", "1.5"},
        {"--bogus"},
        {"--seconds", "1s"},
        {"--autoplay", "0"},
        {"--autoplay", "-2"},
        {"--autoplay", "two"},
        // The bot plays until its levels end and is the only one at the controls.
        {"--autoplay", "2", "--frames", "60"},
        {"--seconds", "5", "--autoplay", "2"},
        {"--autoplay", "2", "--replay", "r.txt"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front());
        EXPECT_NE(app::ParseOptions(args).error, "");
    }
}

TEST(Options, AutoplayRunsHeadlessWithTheOtherRunOptions) {
    const auto r =
        app::ParseOptions({"--autoplay", "12", "--seed", "1", "--data-dir", "/tmp/d",
                           "--dump-state", "s.json", "--screenshot-every", "30", "shots"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.autoplay, 12);
    EXPECT_FALSE(r.options.headless);
    EXPECT_TRUE(r.options.runsHeadless());
    EXPECT_EQ(r.options.screenshotEvery, 30);
    EXPECT_FALSE(app::ParseOptions({}).options.runsHeadless());
    EXPECT_NE(app::UsageText().find("--autoplay N"), std::string::npos);
}

TEST(Options, PlatformNamesMapToTheirPlatforms) {
    EXPECT_EQ(app::PlatformNamed("NoAD"), Platform::NoAD);
    EXPECT_EQ(app::PlatformNamed("GooglePlay"), Platform::GooglePlay);
    EXPECT_EQ(app::PlatformNamed("AppStore"), Platform::AppStore);
    EXPECT_EQ(app::PlatformNamed("HMS"), Platform::HMS);
    EXPECT_EQ(app::PlatformNamed("noad"), std::nullopt);
    EXPECT_EQ(app::PlatformNamed(""), std::nullopt);
}

}  // namespace

TEST(Options, ScreenshotSizeIsWidthByHeightAndOnlyWithAScreenshot) {
    const auto r = app::ParseOptions({"--screenshot", "x.png", "--screenshot-size", "1200x600"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshotWidth, 1200);
    EXPECT_EQ(r.options.screenshotHeight, 600);
    const auto plain = app::ParseOptions({"--screenshot", "x.png"});
    EXPECT_EQ(plain.options.screenshotWidth, 750);
    EXPECT_EQ(plain.options.screenshotHeight, 1334);
    EXPECT_EQ(app::ParseOptions({"--screenshot-every", "5", "d", "--screenshot-size", "1x1"}).error,
              "");
    const std::vector<std::string> bad = {"1200",   "1200x",    "x600",   "0x600",
                                          "1200x0", "-5x10",    "12.5x9", "9000x600",
                                          "axb",    "1200*600", "",       "1200x600x2"};
    for (const std::string& size : bad) {
        SCOPED_TRACE(size);
        EXPECT_NE(app::ParseOptions({"--screenshot", "x.png", "--screenshot-size", size}).error,
                  "");
    }
    // Without a picture to size it is a slip, not something to ignore.
    EXPECT_NE(app::ParseOptions({"--headless", "--screenshot-size", "1200x600"}).error, "");
    EXPECT_NE(app::UsageText().find("--screenshot-size WxH"), std::string::npos);
}
