/*
 * Runs the built game headless for one second on a scratch data folder and judges it by its exit
 * code, its output lines and the JSON state it dumps. A test that needs a save writes prefs.json
 * before Start, and reads state.json only after the exit code is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scratch_folder.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

// A fresh data folder per test, removed afterwards.
class HeadlessStart : public testing::Test {
  protected:
    ScratchFolder folder;
    // Bound to `folder`, so it has to stay declared after it: members are initialised in
    // declaration order.
    const fs::path& dir = folder.path();
    ProgramRun Start(const std::string& extra = "") {
        return RunGame("--headless --seconds 1 --platform NoAD --data-dir " + dir.string() +
                       " --dump-state " + (dir / "state.json").string() + " " + extra);
    }
    void WritePrefs(const std::string& text) { folder.Write("prefs.json", text); }
};

TEST_F(HeadlessStart, EmptyFolderStartsOnLevelOneWithAHundredCoins) {
    const ProgramRun run = Start();
    ASSERT_EQ(run.exitCode, 0);
    const int noAd = run.Find("【AdManager】No Ad");
    // Each search is given the previous hit's index, and the strict comparisons below fail if two
    // steps swap places.
    const int fetched = run.Find("【AdManager】AfterFetchConfig success", noAd);
    const int values = run.Find("【AdManager】AfterGetValue", fetched);
    EXPECT_GE(noAd, 0);
    EXPECT_GT(fetched, noAd);
    EXPECT_GT(values, fetched);
    const auto state = ReadJson(dir / "state.json");
    EXPECT_EQ(state["coin"], 100);
    EXPECT_EQ(state["level"], 1);
}

TEST_F(HeadlessStart, SavedProgressIsRead) {
    // Both values differ from the defaults of 100 and 1, so falling back to those cannot pass.
    WritePrefs(R"({"coin": 555, "level": 7})");
    const ProgramRun run = Start();
    ASSERT_EQ(run.exitCode, 0);
    const auto state = ReadJson(dir / "state.json");
    EXPECT_EQ(state["coin"], 555);
    EXPECT_EQ(state["level"], 7);
}

TEST_F(HeadlessStart, DamagedSaveFallsBackToDefaultsKeepsTheFileAndSavesAValidOne) {
    // Bytes that are not JSON, an object cut off before its closing brace, and an empty file.
    const std::string damaged[] = {"garbage \x01\x02 not json", R"({"coin": 55)", ""};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Without this, a state.json or damaged-1 copy from the previous text could satisfy the
        // checks.
        fs::remove_all(dir);
        fs::create_directories(dir);
        WritePrefs(text);
        const ProgramRun run = Start();
        ASSERT_EQ(run.exitCode, 0);
        // Counts only lines that begin with "prefs"; the word further along a line adds nothing.
        int complaints = 0;
        for (const auto& line : run.lines)
            complaints += line.find("prefs") == 0 ? 1 : 0;
        EXPECT_EQ(complaints, 1);
        EXPECT_EQ(ReadJson(dir / "state.json")["coin"], 100);
        if (!text.empty()) {
            EXPECT_EQ(folder.Read("prefs.json.damaged-1"), text);
        }
        // The run saved on its way out: the new file reads back.
        const auto saved = ReadJson(dir / "prefs.json");
        EXPECT_EQ(saved["coin"], 100);
        EXPECT_EQ(saved["level"], 1);
    }
}

TEST_F(HeadlessStart, BadOptionExitsWithUsage) {
    const ProgramRun run = RunGame("--frames lots");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_GE(run.Find("usage"), 0);
}

}  // namespace
