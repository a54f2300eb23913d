#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/run_game.h"
#include "engine/scratch_folder.h"

namespace app {
namespace {

// SDL's offscreen video driver gives a real window and renderer without a display server,
// so the desktop loop runs here as it would on a desktop. In a sanitizer build the GL driver
// and the desktop bus keep a few allocations at exit that are not ours; the leak check
// would fail the run for them.
constexpr const char* kNoDisplay =
    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";
const std::string kOffscreen = std::string(kNoDisplay) + " SDL_VIDEODRIVER=offscreen";

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// A windowed run logs to a file in the data folder; the console has where it is, the start
// marks a tool waits for, and warnings.
TEST(DesktopRun, WindowLoopRunsAReplayAndEndsCleanly) {
    ScratchFolder folder;
    folder.Write("replay.txt",
                 "0.05 down 100 200\n0.1 move 150 250\n0.15 up 150 250\n"
                 "0.2 key space down\n0.25 key space up\n0.3 tap NoSuchButton\n");
    ASSERT_EQ(
        RunGame(folder, "--seconds 0.5 --replay replay.txt --dump-state state.json", kOffscreen), 0)
        << folder.Read("log.txt");
    const std::string console = folder.Read("log.txt");
    const std::string log = folder.Read("data/inkbrawl.log");
    EXPECT_EQ(FirstLine(console), "log: data/inkbrawl.log (warnings and errors also here)");
    EXPECT_NE(console.find("first frame shown (clock "), std::string::npos) << console;
    EXPECT_EQ(console.find("window open"), std::string::npos) << console;
    EXPECT_EQ(console.find("INITLEVEL"), std::string::npos) << console;
    EXPECT_NE(log.find("window open"), std::string::npos) << log;
    EXPECT_NE(log.find("replay: cannot find NoSuchButton on screen"), std::string::npos);
    EXPECT_EQ(log.find("no display"), std::string::npos);
    EXPECT_NE(folder.Read("state.json").find("\"level\""), std::string::npos);
    // The offscreen display is 1024 x 768: portrait, 90 % of its height, centred.
    EXPECT_NE(log.find("window 388 x 691 at 318, 38"), std::string::npos) << log;
    EXPECT_EQ(folder.Read("data/window.json"), "{\"h\":691,\"w\":388,\"x\":318,\"y\":38}\n");
}

// The next run opens where the last one left the window and keeps the previous log; a
// damaged save is a warning the console shows.
TEST(DesktopRun, NextRunOpensWhereTheWindowWasAndKeepsThePreviousLog) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "data");
    folder.Write("data/window.json", "{\"x\":40,\"y\":30,\"w\":420,\"h\":700}");
    folder.Write("data/inkbrawl.log", "the run before\n");
    folder.Write("data/prefs.json", "{\"coin\": 5");
    ASSERT_EQ(RunGame(folder, "--frames 5", kOffscreen), 0) << folder.Read("log.txt");
    EXPECT_NE(folder.Read("data/inkbrawl.log").find("window 420 x 700 at 40, 30"),
              std::string::npos);
    EXPECT_EQ(folder.Read("data/inkbrawl.log.1"), "the run before\n");
    const std::string console = folder.Read("log.txt");
    EXPECT_NE(console.find("prefs: data/prefs.json"), std::string::npos) << console;
    EXPECT_NE(console.find("using defaults"), std::string::npos) << console;
}

// Every asset but the icon, through links in a folder of their own.
void LinkAssetsWithoutIcon(const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    const fs::path from = INKBRAWL_SOURCE_ASSETS;
    fs::create_directories(to / "UI");
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.path().filename() != "UI")
            fs::create_directory_symlink(entry.path(), to / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(from / "UI")) {
        if (entry.path().filename() != "app_icon.png")
            fs::create_symlink(entry.path(), to / "UI" / entry.path().filename());
    }
}

TEST(DesktopRun, MissingIconIsOneWarningAndTheGameRuns) {
    ScratchFolder folder;
    LinkAssetsWithoutIcon(folder.path() / "assets");
    ASSERT_EQ(
        RunGame(folder, "--frames 5",
                kOffscreen + " INKBRAWL_ASSETS='" + (folder.path() / "assets").string() + "'"),
        0)
        << folder.Read("log.txt");
    const std::string console = folder.Read("log.txt");
    EXPECT_NE(console.find("no window icon: cannot read "), std::string::npos) << console;
    EXPECT_NE(folder.Read("data/inkbrawl.log").find("window open"), std::string::npos);
}

TEST(DesktopRun, VideoThatCannotStartFallsBackToHeadless) {
    ScratchFolder folder;
    ASSERT_EQ(RunGame(folder, "--frames 3", std::string(kNoDisplay) + " SDL_VIDEODRIVER=nonsense"),
              0)
        << folder.Read("log.txt");
    EXPECT_NE(folder.Read("log.txt").find("no display (video did not start"), std::string::npos);
    EXPECT_TRUE(folder.Has("inkbrawl-screenshots/last.png"));
}

}  // namespace
}  // namespace app
