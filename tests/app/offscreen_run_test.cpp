/*
 * Starts the game with one command line after another and judges it by what it leaves behind: the
 * exit code, the pictures and log.txt in a scratch folder that each of these tests makes for
 * itself. The numbering of frame files is checked by calling FramePath directly, without a run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/offscreen_runner.h"
#include "app/run_game.h"
#include "engine/scratch_folder.h"

namespace app {
namespace {

TEST(OffscreenRun, ScreenshotIsThePortraitCanvasAndTheSameOnEveryRun) {
    ScratchFolder folder;
    ASSERT_EQ(RunGame(folder, "--headless --seconds 1 --screenshot a.png"), 0)
        << folder.Read("log.txt");
    ASSERT_EQ(RunGame(folder, "--headless --seconds 1 --screenshot b.png"), 0);
    const std::string a = folder.Read("a.png");
    EXPECT_EQ(PngSize(a), (std::pair<std::uint32_t, std::uint32_t>{750, 1334}));
    // The files are compared byte for byte; a plain true or false keeps binary data out of the
    // failure message.
    EXPECT_TRUE(a == folder.Read("b.png"));
    EXPECT_NE(folder.Read("log.txt").find("screenshot written to b.png"), std::string::npos);
}

TEST(OffscreenRun, EveryNthFrameIsWrittenUnderItsNumber) {
    ScratchFolder folder;
    // Seven frames in steps of 3 give pictures 3 and 6; frame 7 is the last one but no multiple of
    // 3.
    ASSERT_EQ(RunGame(folder, "--headless --frames 7 --screenshot-every 3 shots"), 0)
        << folder.Read("log.txt");
    EXPECT_TRUE(folder.Has("shots/frame_000003.png"));
    EXPECT_TRUE(folder.Has("shots/frame_000006.png"));
    EXPECT_FALSE(folder.Has("shots/frame_000007.png"));
    EXPECT_FALSE(folder.Has("shots/frame_000001.png"));
}

TEST(OffscreenRun, WithoutADisplayRunsHeadlessAndKeepsPictures) {
    ScratchFolder folder;
    // Removing both variables hides X11 and Wayland even on a desktop machine, and 61 frames carry
    // the run past frame 60.
    ASSERT_EQ(RunGame(folder, "--frames 61", "env -u DISPLAY -u WAYLAND_DISPLAY"), 0)
        << folder.Read("log.txt");
    EXPECT_NE(folder.Read("log.txt").find("no display"), std::string::npos);
    EXPECT_TRUE(folder.Has("inkbrawl-screenshots/frame_000060.png"));
    EXPECT_TRUE(folder.Has("inkbrawl-screenshots/last.png"));
}

TEST(OffscreenRun, FailuresGiveExitCodes) {
    ScratchFolder folder;
    // Exit code 2 is a refused command line; 1 is a well-formed one whose run fails.
    EXPECT_EQ(RunGame(folder, "--screenshot-every 0 shots"), 2);
    EXPECT_EQ(RunGame(folder, "--screenshot"), 2);
    EXPECT_EQ(RunGame(folder, "--headless --frames 2 --replay missing.txt"), 1);
    EXPECT_NE(folder.Read("log.txt").find("replay: cannot read missing.txt: No such file"),
              std::string::npos)
        << folder.Read("log.txt");
}

TEST(OffscreenRun, OutlineDumpIsJsonWithoutRunningTheGame) {
    ScratchFolder folder;
    ASSERT_EQ(RunGame(folder, "--dump-outlines outlines.json"), 0) << folder.Read("log.txt");
    // With exceptions off, broken text gives a discarded value, which the is_object check turns
    // into an ordinary test failure.
    const auto outlines = nlohmann::json::parse(folder.Read("outlines.json"), nullptr, false);
    ASSERT_TRUE(outlines.is_object());
    EXPECT_GT(outlines.size(), 90u);
    // No frame ran: the game's start-up did not log a word.
    EXPECT_EQ(folder.Read("log.txt").find("AdManager"), std::string::npos);
}

TEST(OffscreenRun, FramePathsAreNumberedWithSixDigits) {
    EXPECT_EQ(FramePath("shots", 123), "shots/frame_000123.png");
    // Six digits are a minimum width: a longer number keeps all its digits.
    EXPECT_EQ(FramePath("a/b", 1234567), "a/b/frame_1234567.png");
}

}  // namespace
}  // namespace app
