/*
 * Feeds argument lists to the command line parser and checks the result, which carries both an
 * error text and the options; an empty error means the line was accepted. No game is started. The
 * tests cover accepted values, refused ones with their messages, defaults, and options that imply
 * a headless run. Where options are read after a successful parse, the error is asserted empty
 * first, so that a refused line stops the test there.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, ReadsEveryOption) {
    const auto r = app::ParseOptions(
        {"--headless", "--seconds", "1.5", "--seed", "42", "--data-dir", "/tmp/d", "--platform",
         "NoAD", "--test-features", "--dump-state", "s.json", "--sdk-answer", "fail"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    // Dereferencing relies on the assertion above: seconds and seed hold a value when their option
    // was given and accepted.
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

// Each bad line is refused with an error that names what is wrong.
TEST(Options, RejectsWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // a part of the message
    };
    // Numbers are tried at and beyond their limits. Zero and negative counts are refused, and so
    // are values that their type could hold: 2147483647 fits a 32-bit int and 1e308 is a finite
    // double. Trailing text counts as an error too, as in "1s". Some entries give just the start
    // of a message, others a middle part, because the check below searches for the text anywhere
    // in the error.
    const std::vector<Case> bad = {
        {{"--frames"}, "option --frames needs N"},
        {{"--frames", "ten"}, "bad value for --frames: ten"},
        {{"--frames", "-1"}, "bad value for --frames"},
        {{"--frames", "-0"}, "bad value for --frames"},
        {{"--frames", "0"}, "bad value for --frames"},
        {{"--frames", "2147483647"}, "bad value for --frames"},
        {{"--seconds", "inf"}, "bad value for --seconds"},
        {{"--seconds", "infinity"}, "bad value for --seconds"},
        {{"--seconds", "nan"}, "bad value for --seconds"},
        {{"--seconds", "1e308"}, "bad value for --seconds"},
        {{"--seconds", "0"}, "bad value for --seconds"},
        {{"--seconds", "-3"}, "bad value for --seconds"},
        {{"--seconds", "1s"}, "bad value for --seconds"},
        {{"--autoplay", "2147483647"}, "bad value for --autoplay"},
        {{"--autoplay", "0"}, "bad value for --autoplay"},
        {{"--autoplay", "-2"}, "bad value for --autoplay"},
        {{"--autoplay", "two"}, "bad value for --autoplay"},
        {{"--platform", "Steam"}, "bad value for --platform: Steam"},
        {{"--sdk-answer", "x"}, "bad value for --sdk-answer"},
        {{"--seed", "1.5"}, "bad value for --seed"},
        {{"--bogus"}, "unknown option: --bogus"},
        {{"headless"}, "unknown option: headless"},
        // A value is never the next option, wherever the option stands.
        {{"--dump-state", "--headless"},
         "option --dump-state needs FILE, not the option --headless"},
        {{"--headless", "--dump-state", "--seconds", "1"}, "option --dump-state needs FILE"},
        {{"--screenshot-every", "30", "--headless"}, "option --screenshot-every needs N DIR"},
        {{"--screenshot-every", "--headless", "shots"}, "option --screenshot-every needs N DIR"},
        {{"--screenshot-every", "30"}, "option --screenshot-every needs N DIR"},
        {{"--screenshot-every", "0", "shots"}, "bad value for --screenshot-every: 0 shots"},
        {{"--screenshot", "-h"}, "option --screenshot needs FILE.png, not the option -h"},
        {{"--replay", "--seed"}, "option --replay needs FILE"},
        {{"--data-dir", ""}, "bad value for --data-dir"},
        {{"--dump-state"}, "option --dump-state needs FILE"},
        // The bot plays until its levels end and is the only one at the controls.
        {{"--autoplay", "2", "--frames", "60"}, "--autoplay runs until its levels have ended"},
        {{"--seconds", "5", "--autoplay", "2"}, "--autoplay runs until its levels have ended"},
        {{"--autoplay", "2", "--replay", "r.txt"}, "--autoplay and --replay"},
        {{"--display-hz", "0"}, "bad value for --display-hz: 0"},
        {{"--display-hz", "1001"}, "bad value for --display-hz: 1001"},
        {{"--display-hz", "59.94"}, "bad value for --display-hz"},
        {{"--display-hz", "fast"}, "bad value for --display-hz"},
        {{"--display-hz"}, "option --display-hz needs N"},
        {{"--display-hz", "60", "--autoplay", "1"}, "it takes no --display-hz"},
    };
    for (const Case& c : bad) {
        std::string line;
        // The joined arguments label a failure, since many cases share the same expected message.
        for (const std::string& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        // An accepted line fails here as well: its error is empty, and none of the expected parts
        // is.
        EXPECT_NE(app::ParseOptions(c.args).error.find(c.error), std::string::npos)
            << app::ParseOptions(c.args).error;
    }
}

// Values that only look odd are still values.
TEST(Options, TakesValuesThatStartWithOneDash) {
    // A leading dash alone does not make an option. "-h" is refused as a file name in the table
    // above because it is an option itself, while "-state.json" and "-" are not.
    const auto r = app::ParseOptions(
        {"--dump-state", "-state.json", "--screenshot-every", "30", "-shots", "--replay", "-"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.dumpState, "-state.json");
    EXPECT_EQ(r.options.screenshotDir, "-shots");
    EXPECT_EQ(r.options.replay, "-");
}

// A display's rate for headless runs: from 1 Hz to 1000 Hz, and asking for one runs headless.
TEST(Options, DisplayRateRunsHeadless) {
    // 1 and 1000 are the ends of the accepted range; the table of bad lines holds their neighbours
    // 0 and 1001.
    for (const int hz : {1, 144, 1000}) {
        SCOPED_TRACE(hz);
        const auto r = app::ParseOptions({"--display-hz", std::to_string(hz)});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.displayHz, hz);
        EXPECT_TRUE(r.options.runsHeadless());
    }
    // Running headless does not by itself set a display rate, so the field stays empty.
    EXPECT_FALSE(app::ParseOptions({"--headless"}).options.displayHz);
}

TEST(Options, AutoplayRunsHeadlessWithTheOtherRunOptions) {
    const auto r =
        app::ParseOptions({"--autoplay", "12", "--seed", "1", "--data-dir", "/tmp/d",
                           "--dump-state", "s.json", "--screenshot-every", "30", "shots"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.autoplay, 12);
    // The headless flag records just what was typed. Code that needs to know how the run goes must
    // ask runsHeadless(), which also takes --autoplay and --display-hz into account.
    EXPECT_FALSE(r.options.headless);
    EXPECT_TRUE(r.options.runsHeadless());
    EXPECT_EQ(r.options.screenshotEvery, 30);
    EXPECT_FALSE(app::ParseOptions({}).options.runsHeadless());
    EXPECT_NE(app::UsageText().find("--autoplay N"), std::string::npos);
}

// Names match exactly, including case, so "noad" is not "NoAD". An unknown or empty name gives
// nullopt rather than a default platform.
TEST(Options, PlatformNamesMapToTheirPlatforms) {
    EXPECT_EQ(app::PlatformNamed("NoAD"), Platform::NoAD);
    EXPECT_EQ(app::PlatformNamed("GooglePlay"), Platform::GooglePlay);
    EXPECT_EQ(app::PlatformNamed("AppStore"), Platform::AppStore);
    EXPECT_EQ(app::PlatformNamed("HMS"), Platform::HMS);
    EXPECT_EQ(app::PlatformNamed("noad"), std::nullopt);
    EXPECT_EQ(app::PlatformNamed(""), std::nullopt);
}

}  // namespace

// This test stands outside the unnamed namespace but still belongs to the Options suite, which
// goes by the name given to TEST.
TEST(Options, ScreenshotSizeIsWidthByHeightAndOnlyWithAScreenshot) {
    const auto r = app::ParseOptions({"--screenshot", "x.png", "--screenshot-size", "1200x600"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshotWidth, 1200);
    EXPECT_EQ(r.options.screenshotHeight, 600);
    // Without a size the picture has the portrait canvas, 750 by 1334.
    const auto plain = app::ParseOptions({"--screenshot", "x.png"});
    EXPECT_EQ(plain.options.screenshotWidth, 750);
    EXPECT_EQ(plain.options.screenshotHeight, 1334);
    // Periodic pictures count as screenshots too, so a size is accepted with them, down to a
    // single pixel.
    EXPECT_EQ(app::ParseOptions({"--screenshot-every", "5", "d", "--screenshot-size", "1x1"}).error,
              "");
    // Both numbers must be there, whole and above zero, with one "x" between them and nothing
    // after. "0x600" is a width of zero, not a hexadecimal number, and "9000x600" is well formed
    // but too wide.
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
