/*
 * Checks how the save folder is chosen, created and reported. The first tests pass in a made-up
 * environment as a function, so the test process's own variables play no part, and use scratch
 * folders and a captured log where the disk is touched. The last test starts the real game through
 * a shell and reads its output, since it is about what a whole run prints and saves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/scratch_folder.h"

namespace engine {
namespace {

EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    // The closure owns its map, so the lookup outlives the argument. A variable set to an empty
    // string is returned as such, not as absent, which lets a case tell the two apart.
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        if (it == vars.end())
            return std::nullopt;
        return it->second;
    };
}

TEST(DataFolder, ChoosesTheFirstUsableCandidate) {
    struct Case {
        const char* name;
        std::string overrideDir;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // An override is the folder itself, only normalised, so "saves/../d" becomes "d"; the XDG and
    // HOME choices get the game's own folder name added.
    const Case cases[] = {
        {"override wins", "/tmp/d/", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/tmp/d/"},
        {"relative override", "saves/../d", {}, "d"},
        {"xdg", "", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}}, "/x/data/inkbrawl"},
        {"relative xdg ignored",
         "",
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
         "/h/.local/share/inkbrawl"},
        {"empty xdg ignored",
         "",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/share/inkbrawl"},
        {"no home", "", {}, "inkbrawl-data"},
        {"relative home ignored", "", {{"HOME", "h"}}, "inkbrawl-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseDataFolder(c.overrideDir, FakeEnv(c.env)).string(), c.expected);
    }
}

TEST(DataFolder, CreatesTheFolderWithItsParents) {
    ScratchFolder scratch;
    const auto xdg = (scratch.path() / "a" / "b").string();
    LogCapture log;
    const auto folder = OpenDataFolder("", FakeEnv({{"XDG_DATA_HOME", xdg}}));
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
    EXPECT_EQ(folder->filename(), "inkbrawl");
    EXPECT_TRUE(log.lines().empty());
}

TEST(DataFolder, ReportsAFileInTheWayOnce) {
    ScratchFolder scratch;
    scratch.Write("taken", "x");
    // The file stands once where the folder should be and once where its parent should be.
    for (const char* dir : {"taken", "taken/below"}) {
        SCOPED_TRACE(dir);
        LogCapture log;
        EXPECT_FALSE(OpenDataFolder((scratch.path() / dir).string(), FakeEnv({})).has_value());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], ::testing::HasSubstr("cannot create"));
    }
}

// With neither HOME nor XDG_DATA_HOME the save is under the folder the game starts from, and a
// start from elsewhere would find a fresh game: the start says where the save is, once, in a
// window's run (which asks for the folder twice) as in a headless one.
TEST(DataFolder, AStartWithoutHomeSaysWhereTheSaveIsOnce) {
    const char* const runs[] = {
        "--headless --frames 2",
        "--frames 2",
    };
    for (const char* args : runs) {
        SCOPED_TRACE(args);
        // A new folder for each run, so a prefs.json left by the first cannot satisfy the check on
        // the second.
        ScratchFolder cwd;
        // The cd comes first, so the binary's path must be absolute, and out.txt lands in the
        // scratch folder.
        const std::string command =
            "cd '" + cwd.path().string() +
            "' && env -u HOME -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY "
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
            std::string(INKBRAWL_BINARY) + "' " + args + " > out.txt 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << cwd.Read("out.txt");
        const std::string out = cwd.Read("out.txt");
        const std::string said =
            "the save is in " + (cwd.path() / "inkbrawl-data").string() + " (under the folder";
        const std::size_t at = out.find(said);
        EXPECT_NE(at, std::string::npos) << out;
        // If nothing was found, at + 1 wraps to 0 and this search finds nothing either, so only
        // the check above fails.
        EXPECT_EQ(out.find(said, at + 1), std::string::npos) << out;
        EXPECT_TRUE(std::filesystem::exists(cwd.path() / "inkbrawl-data" / "prefs.json"));
    }
}

}  // namespace
}  // namespace engine
