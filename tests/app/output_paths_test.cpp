#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/output_paths.h"
#include "app/run_game.h"
#include "engine/scratch_folder.h"

namespace app {
namespace {

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What each kind of path is refused for, by the system's own words; empty for a path that
// can be written.
TEST(OutputPaths, SayWhyAPathCannotBeWritten) {
    ScratchFolder dir;
    dir.Write("file", "x");
    std::filesystem::create_directory(dir.path() / "folder");
    const std::string d = dir.path().string() + "/";
    struct Case {
        std::string path;
        bool folder;
        std::string why;
    };
    const std::vector<Case> cases = {
        {d + "new.json", false, ""},
        {d + "file", false, ""},
        {"/dev/full", false, ""},  // can be opened; the write itself fails later
        {d + "missing/new.json", false, d + "missing: No such file or directory"},
        {d + "file/new.json", false, d + "file: Not a directory"},
        {d + "folder", false, d + "folder: Is a directory"},
        {d + "file/a/new.json", false, d + "file: Not a directory"},
        {d + "folder", true, ""},
        {d + "new/deeper/shots", true, ""},
        {d + "file", true, d + "file: Not a directory"},
        {d + "file/shots", true, d + "file: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.folder ? WhyFolderUnwritable(c.path) : WhyFileUnwritable(c.path), c.why);
    }
    // The superuser may write anywhere: only others meet a folder without write permission.
    if (::geteuid() != 0) {
        std::filesystem::create_directory(dir.path() / "locked");
        std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_exec);
        EXPECT_EQ(WhyFileUnwritable(d + "locked/x.png"), d + "locked: Permission denied");
        EXPECT_EQ(WhyFolderUnwritable(d + "locked/shots"), d + "locked: Permission denied");
    }
}

// A run whose output cannot be written is refused before its first frame, with the option,
// the path and the reason on standard error, and the save as it was.
TEST(OutputPaths, AnUnwritableOutputStopsTheRunBeforeItStarts) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "data");
    folder.Write("data/prefs.json", R"({"coin": 777, "level": 3})");
    folder.Write("plain-file", "");
    const std::vector<std::string> before = NamesIn(folder.path() / "data");
    struct Case {
        std::string args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"--screenshot /nonexistent/x.png",
         "inkbrawl: cannot write --screenshot /nonexistent/x.png: /nonexistent: No such file or "
         "directory"},
        {"--headless --dump-state /nonexistent/a/s.json",
         "inkbrawl: cannot write --dump-state /nonexistent/a/s.json: /nonexistent/a: No such "
         "file or directory"},
        {"--headless --screenshot-every 30 plain-file/shots",
         "inkbrawl: cannot write --screenshot-every plain-file/shots: plain-file: Not a "
         "directory"},
        {"--headless --dump-state data",
         "inkbrawl: cannot write --dump-state data: data: Is a "
         "directory"},
        {"--dump-outlines plain-file/o.json",
         "inkbrawl: cannot write --dump-outlines plain-file/o.json: plain-file: Not a directory"},
        // Windowed runs are checked the same way, before a window opens.
        {"--dump-state /nonexistent/s.json", "inkbrawl: cannot write --dump-state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunGameSplit(folder, c.args), 2);
        const std::string err = folder.Read("err.txt");
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // that line and nothing else
        EXPECT_EQ(folder.Read("out.txt"), "");
        EXPECT_EQ(folder.Read("data/prefs.json"), R"({"coin": 777, "level": 3})");
        EXPECT_EQ(NamesIn(folder.path() / "data"), before);
    }
    EXPECT_FALSE(folder.Has("plain-file/shots"));
}

// A write that fails at the end of the run (a full device) is an exit code 1 with the reason,
// never reported as done.
TEST(OutputPaths, AFailedWriteAtTheEndIsAFailure) {
    ScratchFolder folder;
    struct Case {
        std::string args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"--headless --frames 2 --dump-state /dev/full",
         "cannot write the state dump to /dev/full: No space left on device"},
        {"--headless --frames 2 --screenshot /dev/full",
         "cannot write screenshot /dev/full: No space left on device"},
        {"--dump-outlines /dev/full",
         "cannot write the outline table to /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunGameSplit(folder, c.args), 1);
        const std::string err = folder.Read("err.txt");
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_EQ(folder.Read("out.txt").find("written"), std::string::npos)
            << folder.Read("out.txt");
    }
}

}  // namespace
}  // namespace app
