#include "app/app.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/options.h"
#include "app/state_dump.h"
#include "engine/data_folder.h"
#include "engine/log.h"

namespace app {
namespace {

constexpr double kDefaultHeadlessSeconds = 10;

SessionConfig ConfigFrom(const Options& o, const std::string& dataDir) {
    SessionConfig c;
    c.dataDir = dataDir;
    c.memoryPreferences = dataDir.empty();
    c.platform = o.platform;
    c.sdkAnswerSuccess = o.sdkAnswerSuccess;
    c.testFeatures = o.testFeatures;
    c.seed = o.seed;
    return c;
}

int RunHeadless(const Options& o) {
    const auto folder = engine::OpenDataFolder(o.dataDir);
    if (!folder)
        engine::Log::Line("running with preferences in memory: nothing will be saved");
    GameSession session(ConfigFrom(o, folder ? folder->string() : std::string()));
    session.Boot();
    if (o.frames) {
        session.StepFrames(*o.frames);
    } else {
        session.StepSeconds(o.seconds.value_or(kDefaultHeadlessSeconds));
    }
    session.Quit();
    if (!o.dumpState.empty() && !WriteStateDump(o.dumpState))
        return 1;
    return 0;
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
    try {
        // The desktop window comes with the desktop shell; until then every run is headless.
        return RunHeadless(o);
    } catch (const std::exception& e) {
        engine::Log::Line(std::string("inkbrawl stopped: ") + e.what());
        return 1;
    }
}

}  // namespace app
