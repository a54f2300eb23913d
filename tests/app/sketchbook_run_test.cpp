/*
 * Runs the whole program on a scratch data folder and checks the sketchbook file it leaves beside
 * the save. Each test starts the game twice on one folder: the first run writes or mends the book,
 * and the second must accept it without a word and without changing what is checked. The results
 * are read from the exit code, the printed lines and the files, where a negative Find means that
 * no line matched.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scratch_folder.h"
#include "support/program_run.h"

namespace {

// The sketchbook as a player keeps it: the bot wins levels 1 and 2 by tracing, the game is
// started again, and the file beside the save holds both drawings throughout.
TEST(SketchbookRun, TwoLevelsWonKeepTwoDrawingsAcrossARestart) {
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    const ProgramRun play = RunGame("--autoplay 2 --data-dir " + dir);
    ASSERT_EQ(play.exitCode, 0);
    ASSERT_GE(play.Find("autoplay: 2 levels, 2 won"), 0);
    const auto book = ReadJson(folder.path() / "sketchbook.json");
    ASSERT_EQ(book.at("drawings").size(), 2u);
    for (const auto& drawing : book.at("drawings")) {
        EXPECT_EQ(drawing.at("stars"), 3) << drawing.at("creature");
        EXPECT_FALSE(drawing.at("strokes").empty());
    }
    // Play begins at level 1 in an empty folder, so two wins leave the save at level 3.
    EXPECT_EQ(ReadJson(folder.path() / "prefs.json").at("level"), 3);

    // The raw text is compared, so even a rewrite with the same drawings in another form would
    // show.
    const std::string before = folder.Read("sketchbook.json");
    const ProgramRun again = RunGame("--headless --seconds 2 --data-dir " + dir);
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_LT(again.Find("sketchbook:"), 0) << "nothing to say about a good file";
    EXPECT_EQ(folder.Read("sketchbook.json"), before);
}

TEST(SketchbookRun, ADamagedSketchbookIsKeptAsideAndTheSaveIsUntouched) {
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    // In the game's own form, so that anything but the same values would show.
    const std::string prefs =
        "{\"attackLevel\":1.0,\"coin\":250.0,\"level\":2,\"speedLevel\":1.0}\n";
    // Cut off inside a string, as a half-written file would be, so it cannot be parsed at all.
    const std::string damaged = "{\"version\":1,\"drawings\":[{\"creature\":\"Pi";
    folder.Write("prefs.json", prefs);
    folder.Write("sketchbook.json", damaged);
    const ProgramRun run = RunGame("--headless --seconds 2 --data-dir " + dir);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_GE(run.Find("sketchbook: " + (folder.path() / "sketchbook.json").string() +
                       " is not a JSON object (damaged or truncated); the sketchbook starts "
                       "empty; the file is kept as sketchbook.json.damaged-1"),
              0);
    EXPECT_EQ(folder.Read("sketchbook.json.damaged-1"), damaged);
    EXPECT_EQ(folder.Read("prefs.json"), prefs);
    EXPECT_TRUE(ReadJson(folder.path() / "sketchbook.json").at("drawings").empty());

    // The first start left an empty book in place of the damaged one; a second copy set aside
    // would mean that this book was refused too.
    const ProgramRun again = RunGame("--headless --seconds 2 --data-dir " + dir);
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_LT(again.Find("sketchbook:"), 0) << "the empty book is read as it is";
    EXPECT_FALSE(folder.Has("sketchbook.json.damaged-2"));
    EXPECT_EQ(folder.Read("prefs.json"), prefs);
}

}  // namespace
