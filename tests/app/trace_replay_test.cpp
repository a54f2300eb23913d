#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/scratch_folder.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

// Drives the game from outside, as a reviewer would: the outline and the place of the line
// frame come from the game's own dumps, the strokes go in as a replay file.
class TraceReplay : public testing::Test {
  protected:
    ScratchFolder folder;
    const fs::path& dir = folder.path();
    nlohmann::json outlines;
    nlohmann::json frame;

    void SetUp() override {
        fs::create_directories(dir / "first");
        ASSERT_EQ(RunGame("--dump-outlines " + (dir / "outlines.json").string()).exitCode, 0);
        ASSERT_EQ(RunGame("--headless --seconds 3 --data-dir " + (dir / "first").string() +
                          " --dump-state " + (dir / "state.json").string())
                      .exitCode,
                  0);
        outlines = ReadJson(dir / "outlines.json");
        frame = ReadJson(dir / "state.json").at("drawFrame");
    }

    // The time of an event that the replay hands out in this frame (frame 1 at 1/60 s): half
    // a frame early, so that however the number is rounded when written it stays in its frame.
    static double FrameTime(int frame) { return (frame - 0.5) / 60.0; }

    // One move a frame from 2.5 s on through the line-frame points, then fight; with
    // `attack`, hold the right arrow from the moment the controls show and strike every 0.6 s,
    // each strike's key up `press` seconds after its key down.
    std::string Replay(const std::vector<std::pair<float, float>>& points, bool attack = false,
                       double press = 0.05) {
        std::mt19937 shake(7);
        std::uniform_real_distribution<float> noise(-2, 2);
        std::ostringstream out;
        constexpr int kFirstFrame = 150;  // 2.5 s
        int f = kFirstFrame;
        float x = 0, y = 0;
        for (std::size_t i = 0; i < points.size(); ++i, ++f) {
            x = frame["originX"].get<float>() + points[i].first * frame["scale"].get<float>() +
                noise(shake);
            y = frame["originY"].get<float>() - points[i].second * frame["scale"].get<float>() +
                noise(shake);
            out << FrameTime(f) << (i == 0 ? " down " : " move ") << x << ' ' << y << '\n';
        }
        const int tap = f + 30;
        out << FrameTime(f) << " up " << x << ' ' << y << '\n'
            << FrameTime(tap) << " tap BtnAttack\n";
        const double controls = tap / 60.0 + 6.1;
        if (attack) {
            out << controls << " key right down\n";
            for (double k = controls; k < controls + 60; k += 0.6)
                out << k << " key space down\n" << k + press << " key space up\n";
        }
        const fs::path file = dir / "run.replay";
        std::ofstream(file) << out.str();
        return file.string();
    }
    ProgramRun Play(const std::string& replay, const std::string& name,
                    const std::string& extra = "", double seconds = 7) {
        fs::create_directories(dir / name);
        return RunGame("--headless --seconds " + std::to_string(seconds) + " --data-dir " +
                       (dir / name).string() + " --replay " + replay + " --dump-state " +
                       (dir / (name + ".json")).string() + " " + extra);
    }
    std::vector<std::pair<float, float>> Outline(const std::string& key) const {
        std::vector<std::pair<float, float>> points;
        for (const auto& p : outlines.at(key))
            points.emplace_back(p[0].get<float>(), p[1].get<float>());
        points.push_back(points.front());
        return points;
    }
    static std::vector<std::pair<float, float>> Scribble() {
        std::vector<std::pair<float, float>> points;
        for (int i = 0; i < 25; ++i)
            points.emplace_back(-230 + 8 * (i % 5), 230 - 6 * (i / 5));
        return points;
    }
};

TEST_F(TraceReplay, TracingTheLevelOneCreatureSummonsIt) {
    const std::vector<std::pair<float, float>> pig = Outline("Pig");
    const ProgramRun run = Play(Replay(pig), "trace");
    ASSERT_EQ(run.exitCode, 0);
    // Each move has a frame of its own, so each one after the first touch adds its point.
    const auto points = std::count_if(run.lines.begin(), run.lines.end(), [](const std::string& l) {
        return l.rfind("point:", 0) == 0;
    });
    EXPECT_EQ(points, static_cast<long>(pig.size()) - 1);
    EXPECT_GE(run.Find("匹配度1："), 0);
    EXPECT_GE(run.Find("匹配度2："), 0);
    const int verdict = run.Find("当前关卡：1 , ");
    ASSERT_GE(verdict, 0);
    // "当前关卡：1 , 匹配度 一：c ， 二： p , 系统配置要求的匹配度：r"
    const std::string& line = run.lines[static_cast<std::size_t>(verdict)];
    const std::string one = "匹配度 一：", two = "二： ";
    const float coverage = std::stof(line.substr(line.find(one) + one.size()));
    const float precision = std::stof(line.substr(line.find(two) + two.size()));
    EXPECT_GE(coverage, 0.5f);
    EXPECT_GE(precision, 0.5f);
    EXPECT_LT(run.Find("【匹配度不够】"), 0);
    const auto state = ReadJson(dir / "trace.json");
    EXPECT_EQ(state["gameStep"], "Game");  // the battle screen opened
    EXPECT_EQ(state["player"], 16);
}

TEST_F(TraceReplay, AScribbleInOneCornerSummonsAnotherCreature) {
    const ProgramRun run = Play(Replay(Scribble()), "scribble");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_GE(run.Find("【匹配度不够】"), 0);
    const auto state = ReadJson(dir / "scribble.json");
    EXPECT_EQ(state["gameStep"], "Game");
    EXPECT_NE(state["player"], 16);
}

// The fight as a player plays it: walk right from the moment the controls show and strike
// every 0.6 s; the enemy is pushed out and the level is won.
TEST_F(TraceReplay, WalkingRightAndStrikingWinsTheFirstLevel) {
    const ProgramRun run = Play(Replay(Outline("Pig"), true), "win", "", 60);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_GE(run.Find(std::string(35, '=') + "StartLevel" + std::string(37, '=')), 0);
    EXPECT_GE(run.Find("GameManager.I.enemy.Count=1"), 0);
    EXPECT_GE(run.Find("len1"), 0);
    EXPECT_GE(run.Find("level won"), 0);
    const auto state = ReadJson(dir / "win.json");
    EXPECT_EQ(state["gameStep"], "End");
    EXPECT_EQ(state["levelRes"], true);
}

// A key let go at the moment it goes down is a short press: the fight goes exactly as with
// presses of 0.05 s.
TEST_F(TraceReplay, StrikesPressedAndReleasedAtOnceWinAsShortPressesDo) {
    const ProgramRun held = Play(Replay(Outline("Pig"), true), "held", "", 40);
    const ProgramRun tapped = Play(Replay(Outline("Pig"), true, 0), "tapped", "", 40);
    ASSERT_EQ(held.exitCode, 0);
    ASSERT_EQ(tapped.exitCode, 0);
    const int won = held.Find("level won");
    ASSERT_GE(won, 0);
    ASSERT_GE(tapped.Find("level won"), 0);
    EXPECT_EQ(tapped.lines[static_cast<std::size_t>(tapped.Find("level won"))],
              held.lines[static_cast<std::size_t>(won)]);
    EXPECT_EQ(ReadJson(dir / "tapped.json"), ReadJson(dir / "held.json"));
}

// The world steps 1/60 s at a time whatever the display: the fight played with frames
// presented at 30 to 144 Hz ends as the plain headless run does, to the last log line.
TEST_F(TraceReplay, EveryDisplayRateFightsTheSameFight) {
    const std::string replay = Replay(Outline("Pig"), true);
    const ProgramRun plain = Play(replay, "plain", "", 30);
    ASSERT_EQ(plain.exitCode, 0);
    const int won = plain.Find("level won");
    ASSERT_GE(won, 0);
    const auto state = ReadJson(dir / "plain.json");
    for (const int hz : {30, 60, 90, 120, 144}) {
        SCOPED_TRACE(hz);
        const std::string name = "hz" + std::to_string(hz);
        const ProgramRun run = Play(replay, name, "--display-hz " + std::to_string(hz), 30);
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.Find("level won"), won);
        const auto shown = ReadJson(dir / (name + ".json"));
        for (const char* key : {"coin", "level", "levelRes", "gameStep"})
            EXPECT_EQ(shown.at(key), state.at(key)) << key;
        EXPECT_EQ(shown, state);
        EXPECT_EQ(run.lines, plain.lines);
    }
}

TEST_F(TraceReplay, StandingStillLosesTheFight) {
    const ProgramRun run = Play(Replay(Outline("Pig")), "idle", "", 60);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_GE(run.Find("level lost"), 0);
    EXPECT_LT(run.Find("level won"), 0);
    EXPECT_EQ(ReadJson(dir / "idle.json")["levelRes"], false);
}

// Every fifth level has two enemies; the level is won only when both have fallen.
TEST_F(TraceReplay, ABossLevelPutsTwoEnemiesInTheArena) {
    fs::create_directories(dir / "boss");
    std::ofstream(dir / "boss" / "prefs.json")
        << R"({"coin": 100, "level": 5, "IsPayRemoveAd": 0})";
    const std::string replay = Replay(Scribble(), true);
    const ProgramRun early = Play(replay, "boss", "--test-features --seed 1", 9);
    ASSERT_EQ(early.exitCode, 0);
    EXPECT_GE(early.Find("len2"), 0);
    const auto fight = ReadJson(dir / "boss.json").at("battle");
    ASSERT_EQ(fight.at("enemies").size(), 2u);
    EXPECT_LT(fight["player"]["x"].get<float>(), fight["enemies"][0]["x"].get<float>());

    const ProgramRun run = Play(replay, "boss", "--test-features --seed 1", 60);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_GE(run.Find("level won"), 0);
    EXPECT_EQ(ReadJson(dir / "boss.json")["levelRes"], true);
}

TEST_F(TraceReplay, TheSameSeedReplaysExactly) {
    const std::string replay = Replay(Scribble());
    const ProgramRun first = Play(replay, "a", "--seed 5");
    const ProgramRun second = Play(replay, "b", "--seed 5");
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_EQ(ReadJson(dir / "a.json"), ReadJson(dir / "b.json"));
}

}  // namespace
