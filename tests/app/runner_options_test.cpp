/*
 * Checks how command-line arguments become run options, and how environment variables decide
 * whether a window is tried, using a map in place of the real environment.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/desktop_runner.h"
#include "app/options.h"

namespace app {
namespace {

TEST(RunnerOptions, ScreenshotOptionsMakeTheRunHeadless) {
    const auto r = ParseOptions(
        {"--screenshot", "s.png", "--screenshot-every", "30", "dir", "--replay", "r.txt"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshot, "s.png");
    EXPECT_EQ(r.options.screenshotEvery, 30);
    EXPECT_EQ(r.options.screenshotDir, "dir");
    EXPECT_EQ(r.options.replay, "r.txt");
    // The `headless` flag stays as the command line left it; `runsHeadless()` works the answer out
    // from the other options, so callers must ask it and not the flag.
    EXPECT_FALSE(r.options.headless);
    EXPECT_TRUE(r.options.runsHeadless());
    EXPECT_FALSE(ParseOptions({}).options.runsHeadless());
}

TEST(RunnerOptions, RejectsBadScreenshotSeries) {
    // In order: both values missing, folder missing, a zero interval, a non-number, an empty
    // folder, an empty file name.
    const std::vector<std::vector<std::string>> bad = {
        {"--screenshot-every"},           {"--screenshot-every", "5"},
        {"--screenshot-every", "0", "d"}, {"--screenshot-every", "x", "d"},
        {"--screenshot-every", "5", ""},  {"--screenshot", ""},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_NE(ParseOptions(args).error, "");
    }
}

TEST(RunnerOptions, WindowIsTriedWithADisplayOrAChosenVideoDriver) {
    using Env = std::map<std::string, std::string>;
    // A variable set to an empty string counts as unset, and a video driver alone is enough
    // without a display.
    const std::vector<std::pair<Env, bool>> cases = {
        {{}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {{{"SDL_VIDEODRIVER", "offscreen"}}, true},
        {{{"HOME", "/root"}}, false},
    };
    for (const auto& [env, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(env));
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        const auto lookup = [&env = env](const char* name) -> std::optional<std::string> {
            const auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(HasDisplay(lookup), expected);
    }
}

}  // namespace
}  // namespace app
