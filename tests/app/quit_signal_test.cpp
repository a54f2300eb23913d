#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_process.h"
#include "engine/scratch_folder.h"

namespace {

using Clock = GameProcess::Clock;

// Index of the first line at or after `from` holding `text`, or -1.
int FindFrom(const std::vector<std::string>& lines, const std::string& text, int from) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
        if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos)
            return i;
    }
    return -1;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Every signal that asks a program to end (a terminal closed, Ctrl+C, Ctrl+\, `kill`) is the
// same orderly quit as closing the window, windowed and headless: the game saves after the
// signal came, keeps the window's place, writes the state asked for, and exits 0.
TEST(QuitSignal, EveryEndingSignalSavesAndExitsZero) {
    struct Run {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
        const char* running;  // a console line that says the game is under way
        bool windowed;
    };
    const Run runs[] = {
        {"headless", {"--headless", "--seconds", "600000"}, {}, "INITLEVEL", false},
        {"headless at a display's rate",
         {"--headless", "--display-hz", "90", "--seconds", "600000"},
         {},
         "INITLEVEL",
         false},
        {"windowed",
         {"--seconds", "600"},
         {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
          "DISPLAY=", "ASAN_OPTIONS=detect_leaks=0"},
         "first frame shown",
         true},
    };
    const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
    for (const Run& run : runs) {
        for (const int signal : signals) {
            SCOPED_TRACE(std::string(run.name) + " " + strsignal(signal));
            ScratchFolder folder;
            const std::filesystem::path data = folder.path() / "data";
            std::vector<std::string> args = run.args;
            args.insert(args.end(), {"--data-dir", data.string(), "--dump-state",
                                     (folder.path() / "state.json").string()});
            std::vector<std::string> env = run.env;
            env.emplace_back("INKBRAWL_SAVE_KILL_STEP=0");  // every save step logged
            GameProcess game(args, env);
            ASSERT_TRUE(game.ReadUntilLine(run.running, Clock::now() + std::chrono::seconds(60)));
            game.Send(signal);
            // Said on the console too; a run that does not quit fails here, not by hanging.
            const std::string quitting = std::string("quitting on SIG") + sigabbrev_np(signal);
            ASSERT_TRUE(game.ReadUntilLine(quitting, Clock::now() + std::chrono::seconds(60)));
            EXPECT_EQ(game.Wait(), 0);

            const std::vector<std::string> log =
                run.windowed ? SplitLines(folder.Read("data/inkbrawl.log")) : game.lines();
            const int quit = FindFrom(log, quitting, 0);
            ASSERT_GE(quit, 0);
            EXPECT_GE(FindFrom(log, " over prefs.json ", quit), 0) << "no save after the signal";
            EXPECT_TRUE(folder.Has("state.json"));
            EXPECT_EQ(folder.Has("data/window.json"), run.windowed);
        }
    }
}

}  // namespace
