#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/scratch_folder.h"
#include "game/game_manager.h"
#include "support/monkey.h"
#include "support/program_run.h"

namespace {

// Events per start in the test suite: a few seconds under the sanitizers for each of the 16
// starts. tools/monkey/run.sh asks for more through the environment, one episode (a fresh
// game with a seed of its own) per process, so that episodes run side by side and a crash
// ends one episode only.
constexpr long kSuiteEvents = 4000;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    std::uint64_t value = 0;
    if (!text || !*text)
        return fallback;
    const std::string_view view(text);
    const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (ec != std::errc() || end != view.data() + view.size())
        throw std::invalid_argument(std::string(name) + " is not a whole number: " + text);
    return value;
}

std::filesystem::path ReplayFolder() {
    const char* dir = std::getenv("INKBRAWL_MONKEY_DIR");
    if (dir && *dir)
        return dir;
    return std::filesystem::path(testing::TempDir()) / "inkbrawl-monkey";
}

std::string FailureText(const MonkeyPlan& plan, const MonkeyReport& report) {
    std::string text = "monkey " + plan.combo.Name() + ": " + report.failure + "\n  seed " +
                       std::to_string(plan.seed) + ", replay " + plan.replay.string() +
                       "\n  again: tools/monkey/run.sh --only " + plan.combo.Name() + " --seed " +
                       std::to_string(plan.seed) + " --events " + std::to_string(plan.events) +
                       " --episode " + std::to_string(plan.events) + "\n  last log lines:";
    for (const std::string& line : report.lastLogLines)
        text += "\n    " + line;
    return text;
}

class MonkeyStorm : public testing::TestWithParam<std::size_t> {};

// Every screen and dialog, on every start, takes the monkey without a crash, a sanitizer
// report, a component call that throws, or a game state out of bounds.
TEST_P(MonkeyStorm, FindsNoFault) {
    const MonkeyCombo combo = AllMonkeyCombos().at(GetParam());
    MonkeyPlan plan;
    plan.combo = combo;
    // Each start its own seed, unless one is asked for.
    plan.seed = FromEnvironment("INKBRAWL_MONKEY_SEED", 1 + GetParam());
    plan.events = static_cast<long>(FromEnvironment("INKBRAWL_MONKEY_EVENTS", kSuiteEvents));
    plan.replayable = FromEnvironment("INKBRAWL_MONKEY_REPLAYABLE", 0) != 0;
    plan.replay = ReplayFolder() / (combo.Name() + "-seed" + std::to_string(plan.seed) + ".replay");
    // Printed first: a sanitizer ends the process without a word from the test.
    std::cout << "monkey " << combo.Name() << ": seed " << plan.seed << ", " << plan.events
              << " events, replay " << plan.replay.string() << std::endl;
    const MonkeyReport report = Monkey(plan).Run();
    std::cout << "monkey " << combo.Name() << ": " << report.Summary() << std::endl;
    ASSERT_TRUE(report.failure.empty()) << FailureText(plan, report);
    // A monkey that never gets past the first screen tries little: it must reach the fight.
    EXPECT_TRUE(report.steps.contains("Draw"));
    EXPECT_TRUE(report.steps.contains("Game"));
}

INSTANTIATE_TEST_SUITE_P(EveryStart, MonkeyStorm,
                         testing::Range(std::size_t{0}, AllMonkeyCombos().size()),
                         [](const testing::TestParamInfo<std::size_t>& start) {
                             return AllMonkeyCombos().at(start.param).Name();
                         });

// The log of a run as the program prints it (a line break inside a line is a blank), without
// the parser's complaints about the monkey's broken lines, which a replay of the accepted
// events does not repeat.
std::vector<std::string> GameLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (std::string line : lines) {
        if (line.starts_with("replay monkey:"))
            continue;
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::replace(line.begin(), line.end(), '\n', ' ');
        kept.push_back(line);
    }
    return kept;
}

// Where two logs part, or "" when they are the same.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string left = i < a.size() ? a[i] : "<end>";
        const std::string right = i < b.size() ? b[i] : "<end>";
        if (left != right)
            return "line " + std::to_string(i) + ":\n  " + left + "\n  " + right;
    }
    return "";
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

constexpr const char* kReplayCheckFolder = "INKBRAWL_MONKEY_REPLAY_CHECK";

// The monkey's side of the check below, in a process of its own: its replay, log, frame count
// and end state go into the folder.
void RecordRunInto(const std::filesystem::path& folder) {
    MonkeyPlan plan;
    plan.combo = {"HMS", false, false};
    plan.seed = 7;
    plan.events = 1500;
    plan.replay = folder / "run.replay";
    plan.replayable = true;
    plan.keepReplay = true;
    plan.keepLog = true;
    const MonkeyReport report = Monkey(plan).Run();
    ASSERT_TRUE(report.failure.empty()) << report.failure;
    ASSERT_GT(report.parsedLines, 0);
    ASSERT_GT(report.tapped.size(), 3u);
    std::ofstream log(folder / "monkey.log", std::ios::binary);
    for (const std::string& line : GameLines(report.log))
        log << line << "\n";
    std::ofstream(folder / "end.txt") << report.frames << "\n" << report.endState << "\n";
}

// The replay file is the run: played by the game program, it brings the same log, line for
// line, and the same state. Some of the game's state outlives a game, so both sides start in
// a fresh process: the monkey in this test started again, the replay in the program.
TEST(MonkeyReplay, TheWrittenReplayPlaysTheRunAgain) {
    if (const char* folder = std::getenv(kReplayCheckFolder)) {
        RecordRunInto(folder);
        return;
    }
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string child = std::string(kReplayCheckFolder) + "=" + dir + " " + self +
                              " --gtest_filter=MonkeyReplay.TheWrittenReplayPlaysTheRunAgain" +
                              " > " + dir + "/child.out 2>&1";
    ASSERT_EQ(std::system(child.c_str()), 0) << folder.Read("child.out");
    const std::vector<std::string> end = ReadLines(folder.path() / "end.txt");
    ASSERT_EQ(end.size(), 2u);

    std::filesystem::create_directory(folder.path() / "data");
    const ProgramRun run =
        RunGame("--headless --seed 7 --platform HMS --sdk-answer fail --data-dir " + dir +
                "/data --replay " + dir + "/run.replay --frames " + end[0] + " --dump-state " +
                dir + "/state.json");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(FirstDifference(GameLines(run.lines), ReadLines(folder.path() / "monkey.log")), "");
    const auto state = ReadJson(folder.path() / "state.json");
    EXPECT_EQ(MonkeyStateText(state["coin"].get<float>(), state["level"].get<int>(),
                              state["gameStep"].get<std::string>(),
                              state["attackLevel"].get<float>(), state["speedLevel"].get<float>()),
              end[1]);
}

// A fault planted at frame 200: the monkey must stop there and keep what is needed to see it
// again, the seed in the report and in the replay file, which stays, ending with what went
// wrong.
class Planted : public engine::Component {
  public:
    std::function<void()> fault;

  protected:
    void Update() override {
        if (world().time().frameCount == 200)
            fault();
    }
};

TEST(MonkeyReplay, AFaultStopsTheRunAndKeepsItsSeedAndReplay) {
    struct Case {
        std::function<void()> fault;
        std::string found;
    };
    const std::vector<Case> cases = {
        {[] { throw std::runtime_error("planted fault"); },
         "a component call threw: error in Update of \"Planted\": planted fault (frame 200"},
        {[] { GameManager::I->setCoin(std::nanf("")); }, "coin out of bounds: nan (frame 200"},
        {[] { GameManager::I->setCoin(-1); }, "coin out of bounds: -1 (frame 200"},
        {[] { GameManager::I->level = 0; }, "level out of bounds: 0 (frame 200"},
        {[] { GameManager::I->gameStep = "Pause"; }, "unknown game step \"Pause\" (frame 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        ScratchFolder folder;
        MonkeyPlan plan;
        plan.seed = 42;
        plan.events = 100000;
        plan.replay = folder.path() / "fault.replay";
        plan.beforeBoot = [&c](engine::World& world) {
            engine::SceneObject& planted = world.CreateObject("Planted");
            planted.DontDestroyOnLoad();
            planted.AddComponent<Planted>().fault = c.fault;
        };
        const MonkeyReport report = Monkey(plan).Run();
        EXPECT_NE(report.failure.find(c.found), std::string::npos) << report.failure;
        EXPECT_LT(report.events, plan.events);
        ASSERT_TRUE(std::filesystem::exists(plan.replay));
        const std::string text = folder.Read("fault.replay");
        EXPECT_TRUE(text.starts_with("# inkbrawl monkey, seed 42, --platform GooglePlay"));
        EXPECT_NE(text.find("# failed: " + report.failure), std::string::npos);
        EXPECT_FALSE(report.lastLogLines.empty());
    }
}

}  // namespace
