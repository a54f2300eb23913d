#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/run_game.h"
#include "engine/scratch_folder.h"

namespace {

// The README shows the save a player's first level leaves, with the command that makes it:
// the example stays what the game writes.
TEST(ReadmeSaveExample, IsWhatTheGameWrites) {
    const std::filesystem::path readme =
        std::filesystem::path(INKBRAWL_SOURCE_ASSETS).parent_path() / "README.md";
    std::ifstream in(readme, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string command = "`inkbrawl --autoplay 1 --seed 1 --data-dir DIR`:\n`";
    const std::size_t at = text.find(command);
    ASSERT_NE(at, std::string::npos) << "no save example in " << readme;
    const std::size_t from = at + command.size();
    const std::string example = text.substr(from, text.find('`', from) - from);

    ScratchFolder folder;
    ASSERT_EQ(RunGame(folder, "--autoplay 1 --seed 1"), 0) << folder.Read("log.txt");
    EXPECT_EQ(folder.Read("data/prefs.json"), example + "\n");  // the file ends its line
}

}  // namespace
