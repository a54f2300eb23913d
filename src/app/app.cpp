#include "app/app.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop_runner.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/outline_dump.h"
#include "app/output_paths.h"
#include "engine/log.h"

namespace app {
namespace {

constexpr const char* kFallbackShotFolder = "inkbrawl-screenshots";
constexpr int kFallbackShotEvery = 60;

// Without a display the run still shows something: headless, a picture every second.
int RunWithoutDisplay(Options o, const std::string& why) {
    o.headless = true;
    if (!o.wantsScreenshots()) {
        o.screenshotEvery = kFallbackShotEvery;
        o.screenshotDir = kFallbackShotFolder;
        o.screenshot = std::string(kFallbackShotFolder) + "/last.png";
    }
    engine::Log::Line("no display (" + why + "): running headless, screenshots in " +
                      (o.screenshotDir.empty() ? o.screenshot : o.screenshotDir + "/"));
    return RunHeadless(o);
}

}  // namespace

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "inkbrawl: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // Before the run: a slip in a path costs neither the run nor a save.
    if (const std::string why = UnwritableOutput(o); !why.empty()) {
        std::fprintf(stderr, "inkbrawl: %s\n", why.c_str());
        return 2;
    }
    try {
        // A tool's question: answer it without starting the game.
        if (!o.dumpOutlines.empty())
            return WriteOutlinesJson(o.dumpOutlines) ? 0 : 1;
        if (o.runsHeadless())
            return RunHeadless(o);
        std::string whyNot;
        if (const std::optional<int> code = RunDesktop(o, whyNot))
            return *code;
        return RunWithoutDisplay(o, whyNot);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("inkbrawl stopped: ") + e.what());
        return 1;
    }
}

}  // namespace app
