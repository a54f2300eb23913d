#include <gtest/gtest.h>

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

TEST(DesktopRun, WindowLoopRunsAReplayAndEndsCleanly) {
    ScratchFolder folder;
    folder.Write("replay.txt",
                 "0.05 down 100 200\n0.1 move 150 250\n0.15 up 150 250\n"
                 "0.2 key space down\n0.25 key space up\n0.3 tap NoSuchButton\n");
    ASSERT_EQ(RunGame(folder, "--seconds 0.5 --replay replay.txt --dump-state state.json",
                      std::string(kNoDisplay) + " SDL_VIDEODRIVER=offscreen"),
              0)
        << folder.Read("log.txt");
    const std::string log = folder.Read("log.txt");
    EXPECT_NE(log.find("window open"), std::string::npos) << log;
    EXPECT_NE(log.find("replay: cannot find NoSuchButton on screen"), std::string::npos);
    EXPECT_EQ(log.find("no display"), std::string::npos);
    EXPECT_NE(folder.Read("state.json").find("\"level\""), std::string::npos);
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
