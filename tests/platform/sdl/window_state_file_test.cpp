#include "platform/sdl/window_state_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scratch_folder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

constexpr WindowRect kPlace{120, 40, 400, 712};

ino_t Inode(const std::filesystem::path& file) {
    struct stat s {};
    return ::stat(file.c_str(), &s) == 0 ? s.st_ino : 0;
}

TEST(WindowStateFile, PlaceSurvivesARunAndIsWrittenOnlyWhenItChanges) {
    ScratchFolder dir;
    {
        WindowStateFile file(dir.path());
        EXPECT_EQ(file.remembered(), std::nullopt);
        ASSERT_TRUE(file.Save(kPlace));
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"window.json"});
    const WindowStateFile again(dir.path());
    EXPECT_EQ(again.remembered(), kPlace);

    // The same place again is not written (a write renames a new file over the old one).
    const ino_t before = Inode(dir.path() / "window.json");
    WindowStateFile same(dir.path());
    EXPECT_TRUE(same.Save(kPlace));
    EXPECT_EQ(Inode(dir.path() / "window.json"), before);
    EXPECT_TRUE(same.Save({0, 0, 300, 534}));
    EXPECT_NE(Inode(dir.path() / "window.json"), before);
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A run killed while it saved the place leaves its temporary file; the next start removes it,
// but never one that a running copy may be writing.
TEST(WindowStateFile, TemporariesOfKilledRunsAreRemovedAtStart) {
    ScratchFolder dir;
    const std::string ended = "window.json.tmp-" + std::to_string(EndedProcess()) + "-1";
    const std::string running = "window.json.tmp-" + std::to_string(::getppid()) + "-3";
    // Not named as a write names its temporaries: an ended run's number without the write's
    // own, and a number no process can have.
    std::vector<std::string> kept{running, "window.json.tmp-note",
                                  ended.substr(0, ended.size() - 2),
                                  "window.json.tmp-99999999999-1"};
    dir.Write(ended, "{\"x\":1");
    for (const std::string& name : kept)
        dir.Write(name, "{\"x\":1");
    const WindowStateFile file(dir.path());
    std::vector<std::string> names = dir.Names();
    std::sort(names.begin(), names.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names, kept);
}

// Whatever is wrong with the file, the window opens in its first place, the file is kept
// aside byte for byte, and the next save writes a good one.
TEST(WindowStateFile, DamagedFileIsKeptAsideAndReplaced) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"cut short", R"({"x":120,"y":40,"w":4)", "not a JSON object"},
        {"not an object", "[1,2,3,4]", "not a JSON object"},
        {"a field missing", R"({"x":120,"y":40,"w":400})", "no whole number \"h\""},
        {"a field in words", R"({"x":"left","y":40,"w":400,"h":712})", "no whole number \"x\""},
        {"a fraction", R"({"x":120.5,"y":40,"w":400,"h":712})", "no whole number \"x\""},
        {"no width", R"({"x":120,"y":40,"w":0,"h":712})", "\"w\" is out of range"},
        {"beyond any desktop", R"({"x":120,"y":40,"w":400,"h":18446744073709551615})",
         "\"h\" is out of range"},
        {"too large", std::string(5000, ' '), "is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        dir.Write("window.json", c.bytes);
        LogCapture log;
        WindowStateFile file(dir.path());
        EXPECT_EQ(file.remembered(), std::nullopt);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr(c.why));
        EXPECT_THAT(log.lines()[0], HasSubstr("kept as window.json.damaged-1"));
        EXPECT_EQ(dir.Read("window.json.damaged-1"), c.bytes);
        ASSERT_TRUE(file.Save(kPlace));
        EXPECT_EQ(WindowStateFile(dir.path()).remembered(), kPlace);
        EXPECT_EQ(dir.Read("window.json.damaged-1"), c.bytes);
    }
}

// A file that cannot be read is not known to be damaged: it is left as it is.
TEST(WindowStateFile, UnreadableFileIsLeftAlone) {
    ScratchFolder dir;
    std::filesystem::create_directory(dir.path() / "window.json");
    LogCapture log;
    WindowStateFile file(dir.path());
    EXPECT_EQ(file.remembered(), std::nullopt);
    EXPECT_FALSE(file.Save(kPlace));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("the file stays as it is"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "window.json"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"window.json"});
}

TEST(WindowStateFile, FailedSaveIsLoggedAndTheRunGoesOn) {
    ScratchFolder dir;
    WindowStateFile file(dir.path() / "gone");
    LogCapture log;
    EXPECT_FALSE(file.Save(kPlace));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("cannot save"));
}

TEST(WindowStateFile, JsonHoldsTheFourNumbers) {
    std::string why;
    EXPECT_EQ(ParseWindowState(WindowStateJson(kPlace), why), kPlace);
    EXPECT_EQ(ParseWindowState(WindowStateJson({-1920, -30, 1, 1}), why),
              (WindowRect{-1920, -30, 1, 1}));
}

}  // namespace
}  // namespace engine
