#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/game_process.h"
#include "engine/random.h"
#include "engine/scratch_folder.h"
#include "support/program_run.h"

// The game is killed (SIGKILL) at every step of a save and at random moments, while the bot
// plays and coins and upgrades change; after each kill the next start must find a whole save
// holding everything saved before it. The runs form a chain: each starts on the folder the
// last kill left. INKBRAWL_SAVEKILL_ROUNDS=N (tools/savekill/run.sh) makes the chains N
// rounds long with random kill points, seeded by INKBRAWL_SAVEKILL_SEED.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = GameProcess::Clock;

// A paying player's save, once with a key no build reads: the start rewrites that one
// without the key, and that rewrite is killed too.
const std::string kSave =
    R"({"IsPayRemoveAd": 1, "attackLevel": 1, "coin": 777, "level": 9, "speedLevel": 1})";
const std::string kSaveWithAnUnusableKey =
    R"({"IsPayRemoveAd": 1, "attackLevel": 1, "coin": 777, "level": 9, "name": "x", )"
    R"("speedLevel": 1})";

// Steps of one atomic write (create, two writes, sync, close, rename, sync the folder).
constexpr int kStepsPerWrite = 7;

// What a run said of its save steps.
struct StepLog {
    int lastStep = 0;
    std::string lastWhat;
    bool lastIsRename = false;
    bool killedHere = false;
    std::vector<json> commits;  // the files renamed over prefs.json, in order
};

StepLog ReadSteps(const std::vector<std::string>& lines) {
    static const std::string kPrefix = "save step ";
    static const std::string kOver = " over prefs.json ";
    static const std::string kKilled = " (killed here)";
    StepLog log;
    for (std::string line : lines) {
        if (line.rfind(kPrefix, 0) != 0)
            continue;
        log.lastStep = std::stoi(line.substr(kPrefix.size()));
        log.killedHere = line.size() >= kKilled.size() &&
                         line.compare(line.size() - kKilled.size(), kKilled.size(), kKilled) == 0;
        if (log.killedHere)
            line.resize(line.size() - kKilled.size());
        log.lastWhat = line.substr(line.find(": ") + 2);
        const std::size_t over = line.find(kOver);
        log.lastIsRename = log.lastWhat.rfind("rename ", 0) == 0 && over != std::string::npos;
        if (log.lastIsRename)
            log.commits.push_back(json::parse(line.substr(over + kOver.size())));
    }
    return log;
}

// Lines that mean a start did not find a whole save, or a run went wrong.
bool Complains(const std::string& line) {
    for (const char* bad :
         {"using defaults", "cannot read", "cannot save", "cannot keep", "another running copy",
          "sketchbook starts empty", "runtime error", "ERROR"}) {
        if (line.find(bad) != std::string::npos)
            return true;
    }
    return false;
}

class SaveKiller : public testing::Test {
  protected:
    SaveKiller() {
        if (const char* rounds = std::getenv("INKBRAWL_SAVEKILL_ROUNDS"))
            longRounds = std::atoi(rounds);
        const char* seed = std::getenv("INKBRAWL_SAVEKILL_SEED");
        engine::Random::Seed(seed ? std::strtoull(seed, nullptr, 10) : 1);
    }

    // How many rounds a chain has: `usual` in the test run, the long run's count in it.
    int Rounds(int usual) const {
        if (longRounds <= 0)
            return usual;
        std::printf("save killer: %d rounds, seed %llu\n", longRounds,
                    static_cast<unsigned long long>(engine::Random::seed()));
        return longRounds;
    }
    std::vector<std::string> Args(int levels, int seed) const {
        return {"--autoplay",         std::to_string(levels), "--seed",
                std::to_string(seed), "--data-dir",           folder.path().string()};
    }

    // One run of the chain: the bot plays a level; the save is killed at step `killStep`, or,
    // with none, after `delay` (and the run logs its steps). Then the folder is checked.
    void Round(int round, std::optional<int> killStep, double delay = 0) {
        SCOPED_TRACE("round " + std::to_string(round) +
                     (killStep ? ", killed at step " + std::to_string(*killStep)
                               : ", killed after " + std::to_string(delay) + " s"));
        const std::string before = folder.Read("prefs.json");
        const int levelBefore = json::parse(before)["level"].get<int>();
        GameProcess game(Args(1, round),
                         {"INKBRAWL_SAVE_KILL_STEP=" + std::to_string(killStep.value_or(0))});
        if (!killStep) {
            game.ReadUntil(Clock::now() +
                           std::chrono::microseconds(static_cast<long long>(delay * 1e6)));
            game.Kill();
        }
        const int ending = game.Wait();
        const StepLog steps = ReadSteps(game.lines());
        for (const std::string& line : game.lines())
            EXPECT_FALSE(Complains(line)) << line;

        if (killStep) {
            // Killed exactly where asked, or it ended before it got there.
            if (ending == -SIGKILL) {
                EXPECT_TRUE(steps.killedHere);
                EXPECT_EQ(steps.lastStep, *killStep);
            } else {
                EXPECT_EQ(ending, 0);
                EXPECT_LT(steps.lastStep, *killStep);
            }
        } else {
            EXPECT_TRUE(ending == -SIGKILL || ending == 0) << ending;
            killedInASave +=
                ending == -SIGKILL && steps.lastStep > 0 && steps.lastWhat != "sync the folder";
        }
        ExpectWholeSave(before, steps, ending == -SIGKILL);
        const json now = json::parse(folder.Read("prefs.json"), nullptr, false);
        EXPECT_EQ(now.value("IsPayRemoveAd", 0), 1);
        EXPECT_GE(now.value("level", 0), levelBefore);
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.json.damaged-", 0) == 0) {
                EXPECT_EQ(folder.Read(name), kSaveWithAnUnusableKey) << name;
            }
        }
        // The sketchbook beside the save is written the same way: whole, or not yet there.
        if (folder.Has("sketchbook.json")) {
            const json book = json::parse(folder.Read("sketchbook.json"), nullptr, false);
            EXPECT_TRUE(book.is_object() && book.contains("drawings"));
        }
    }

    // The file is the last one renamed into place before the kill, or the one from before the
    // run if none was; byte for byte when nothing replaced it.
    void ExpectWholeSave(const std::string& before, const StepLog& steps, bool killed) const {
        const std::string bytes = folder.Read("prefs.json");
        const json now = json::parse(bytes, nullptr, false);
        ASSERT_TRUE(now.is_object()) << bytes;

        std::vector<json> done = steps.commits;
        // A kill at a rename's step comes before it. One from outside may land either side.
        const bool atRename = killed && steps.lastIsRename;
        if (atRename && steps.killedHere) {
            done.pop_back();
        } else if (atRename) {
            const json maybeNot = done.size() >= 2 ? done[done.size() - 2] : json::parse(before);
            if (now == maybeNot)
                return;
        }
        if (done.empty()) {
            EXPECT_EQ(bytes, before);
        } else {
            EXPECT_EQ(now, done.back());
        }
    }

    // The start after the last kill reads what the file holds and cleans up after the kills.
    void ExpectTheNextStartReadsIt() {
        const json saved = json::parse(folder.Read("prefs.json"));
        const fs::path state = folder.path() / "state.json";
        const ProgramRun run = RunGame("--headless --frames 1 --data-dir " +
                                       folder.path().string() + " --dump-state " + state.string());
        ASSERT_EQ(run.exitCode, 0);
        for (const std::string& line : run.lines)
            EXPECT_FALSE(Complains(line)) << line;
        const json dumped = ReadJson(state);
        EXPECT_EQ(dumped["level"], saved["level"]);
        EXPECT_FLOAT_EQ(dumped["coin"].get<float>(), saved["coin"].get<float>());
        EXPECT_FLOAT_EQ(dumped["speedLevel"].get<float>(), saved["speedLevel"].get<float>());
        fs::remove(state);
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "prefs.json" || name == "prefs.lock" || name == "sketchbook.json" ||
                        name.rfind("prefs.json.damaged-", 0) == 0)
                << name;
        }
    }

    ScratchFolder folder;
    int longRounds = 0;
    int killedInASave = 0;  // random kills that landed between a save's steps
};

TEST_F(SaveKiller, AKillAtAnyStepOfASaveLeavesAWholeSave) {
    folder.Write("prefs.json", kSaveWithAnUnusableKey);
    std::vector<int> kills;
    if (longRounds > 0) {
        for (int i = Rounds(0); i > 0; --i)
            kills.push_back(engine::Random::Range(1, 10 * kStepsPerWrite));
    } else {
        // Every step of the start's rewrite without the unusable key (keeping it aside first),
        // every step of the first write at the level's end, steps across the coins, level and
        // upgrades written then and at the quit, and a run that ends before its kill.
        for (int step = 1; step <= kStepsPerWrite + 1; ++step)
            kills.push_back(step);
        for (int step = 1; step <= kStepsPerWrite; ++step)
            kills.push_back(step);
        // The first write of a level is the sketchbook's, at the fight's start; the save's
        // own at the level's end comes after it.
        for (int step = kStepsPerWrite + 1; step <= 2 * kStepsPerWrite; ++step)
            kills.push_back(step);
        for (int step : {13, 20, 28, 34, 48, 56, 500})
            kills.push_back(step);
    }
    for (std::size_t i = 0; i < kills.size(); ++i)
        Round(static_cast<int>(i) + 1, kills[i]);
    EXPECT_TRUE(folder.Has("prefs.json.damaged-1"));
    ExpectTheNextStartReadsIt();
}

TEST_F(SaveKiller, AKillAtARandomMomentLeavesAWholeSave) {
    folder.Write("prefs.json", kSave);
    const int rounds = Rounds(6);
    for (int i = 1; i <= rounds; ++i)
        Round(i, std::nullopt, engine::Random::Range(0.05f, 1.2f));
    ExpectTheNextStartReadsIt();
    if (longRounds > 0)
        std::printf("save killer: %d of %d random kills landed inside a save\n", killedInASave,
                    rounds);
}

// The second copy plays from the save but writes nothing while the first saves; a kill of the
// first leaves its own last save whole.
TEST_F(SaveKiller, TwoCopiesOnOneFolder) {
    folder.Write("prefs.json", kSave);
    const std::string logSteps = "INKBRAWL_SAVE_KILL_STEP=0";
    GameProcess first(Args(50, 1), {logSteps});
    ASSERT_TRUE(first.ReadUntilLine("【AdManager】", Clock::now() + std::chrono::seconds(30)));

    GameProcess second(Args(2, 2), {logSteps});
    ASSERT_EQ(second.Wait(), 0);
    int inUse = 0;
    for (const std::string& line : second.lines()) {
        inUse += line.find("another running copy of the game is using") != std::string::npos;
        EXPECT_EQ(line.rfind("save step", 0), std::string::npos) << line;
    }
    EXPECT_EQ(inUse, 1);
    const int summary = second.Find("autoplay: 2 levels");
    ASSERT_GE(summary, 0);
    // It started from the save's level 9, not from the defaults.
    const std::string& line = second.lines()[static_cast<std::size_t>(summary)];
    EXPECT_GE(std::stoi(line.substr(line.rfind(' ') + 1)), 9) << line;

    first.ReadUntil(Clock::now() + std::chrono::milliseconds(300));
    first.Kill();
    EXPECT_EQ(first.Wait(), -SIGKILL);
    for (const std::string& l : first.lines())
        EXPECT_FALSE(Complains(l)) << l;
    const StepLog steps = ReadSteps(first.lines());
    EXPECT_FALSE(steps.commits.empty());
    ExpectWholeSave(kSave, steps, true);
    ExpectTheNextStartReadsIt();
}

}  // namespace
