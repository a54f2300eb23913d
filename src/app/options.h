#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reference_screen.h"
#include "services/platform.h"

namespace app {

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string platform = "NoAD";  // no ads unless a platform is asked for
    bool testFeatures = false;
    bool sdkAnswerSuccess = true;
    std::string dumpState;
    std::string dumpOutlines;
    std::string replay;
    // Levels the player bot plays before the run ends; 0 for no bot.
    int autoplay = 0;
    std::string language;  // empty: the localization's default
    // Offscreen pictures: one at the end, and/or every Nth frame into a folder.
    std::string screenshot;
    int screenshotEvery = 0;
    std::string screenshotDir;
    // The offscreen picture's size in pixels; the game is letterboxed inside it.
    int screenshotWidth = engine::kReferenceScreenWidth;
    int screenshotHeight = engine::kReferenceScreenHeight;
    bool screenshotSizeGiven = false;
    // A headless run presents its frames as a display of this many Hz would.
    std::optional<int> displayHz;
    bool help = false;

    // Screenshots are drawn offscreen, so asking for one makes the run headless.
    bool wantsScreenshots() const { return !screenshot.empty() || screenshotEvery > 0; }
    // So is letting the bot play.
    bool runsHeadless() const {
        return headless || wantsScreenshots() || autoplay > 0 || displayHz.has_value();
    }
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
};

// The platform a command-line name stands for; nullopt for an unknown name.
std::optional<Platform> PlatformNamed(const std::string& name);

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
