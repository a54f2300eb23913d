#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/scratch_folder.h"
#include "support/program_run.h"

namespace {

// A start on a save whose level or coins no play could have reached. Each is read into range
// with one line, the save as it was is kept aside, and the value used is written back.
TEST(SaveValues, OutOfRangeLevelsAndCoinsAreMendedOnStartAndTheSaveKept) {
    struct Case {
        const char* save;
        int level;
        double coin;
        const char* lines[2];
    };
    // -1 left the loading screen up for ever, 0 summoned an empty placeholder creature and
    // 2147483647 overflowed where the level badges are counted.
    const Case cases[] = {
        {R"({"level": -1, "coin": -5, "IsPayRemoveAd": 1})",
         1,
         0,
         {"save: coin -5 is out of range (0 to 1e12); using 0; kept the save as "
          "prefs.json.damaged-1",
          "save: level -1 is out of range (1 to 99999999); using 1; kept the save as "
          "prefs.json.damaged-1"}},
        {R"({"level": 0, "coin": 2e13, "IsPayRemoveAd": 1})",
         1,
         1e12,
         {"save: coin ", "save: level 0 is out of range (1 to 99999999); using 1"}},
        {R"({"level": 2147483647, "coin": 777, "IsPayRemoveAd": 1})",
         99999999,
         777,
         {"save: level 2147483647 is out of range (1 to 99999999); using 99999999", nullptr}},
        // No play saves part of a level: the nearest is played, the file kept as it was.
        {R"({"level": 4.7, "coin": 777, "IsPayRemoveAd": 1})",
         5,
         777,
         {"save: level 4.7 is not a whole number; using 5; kept the save as prefs.json.damaged-1",
          nullptr}},
        {R"({"level": 0.5, "coin": 777, "IsPayRemoveAd": 1})",
         1,
         777,
         {"save: level 0.5 is not a whole number; using 1", nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        ScratchFolder folder;
        const auto dir = folder.path();
        folder.Write("prefs.json", c.save);
        const ProgramRun run =
            RunGame("--headless --seconds 4 --platform NoAD --data-dir " + dir.string() +
                    " --dump-state " + (dir / "state.json").string());
        ASSERT_EQ(run.exitCode, 0);
        const auto state = ReadJson(dir / "state.json");
        EXPECT_EQ(state["level"], c.level);
        EXPECT_FLOAT_EQ(state["coin"].get<float>(), static_cast<float>(c.coin));
        EXPECT_EQ(state["gameStep"], "Draw");
        EXPECT_GT(state["player"].get<int>(), 0);

        int saveLines = 0;
        for (const std::string& line : run.lines)
            saveLines += line.rfind("save: ", 0) == 0 ? 1 : 0;
        const int expected = c.lines[1] ? 2 : 1;
        EXPECT_EQ(saveLines, expected);
        for (int i = 0; i < expected; ++i)
            EXPECT_GE(run.Find(c.lines[i]), 0) << c.lines[i];

        EXPECT_EQ(folder.Read("prefs.json.damaged-1"), c.save);
        EXPECT_FALSE(folder.Has("prefs.json.damaged-2"));
        const auto saved = ReadJson(dir / "prefs.json");
        EXPECT_EQ(saved["level"], c.level);
        EXPECT_FLOAT_EQ(saved["coin"].get<float>(), static_cast<float>(c.coin));
        EXPECT_EQ(saved["IsPayRemoveAd"], 1);
    }
}

// A win at the top level, with the top balance, saves only what the next start reads as it
// is: that start has nothing to mend and keeps nothing aside.
TEST(SaveValues, AWinAtTheTopSavesWhatTheNextStartReadsBack) {
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    folder.Write("prefs.json", R"({"level": 99999999, "coin": 1e12})");
    const ProgramRun win = RunGame("--headless --autoplay 1 --platform NoAD --data-dir " + dir);
    ASSERT_EQ(win.exitCode, 0);
    ASSERT_GE(win.Find("autoplay: 1 levels, 1 won"), 0) << "the bot was to win its level";
    const auto saved = ReadJson(folder.path() / "prefs.json");
    EXPECT_EQ(saved["level"], 99999999);
    EXPECT_LE(saved["coin"].get<double>(), 1e12);

    const ProgramRun next = RunGame("--headless --frames 2 --platform NoAD --data-dir " + dir);
    for (const std::string& line : next.lines)
        EXPECT_NE(line.rfind("save: ", 0), 0u) << line;
    EXPECT_FALSE(folder.Has("prefs.json.damaged-1"));
}

}  // namespace
