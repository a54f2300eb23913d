#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/game_session.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scratch_folder.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "support/program_run.h"

namespace {

int Count(const engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (int at = log.Find(text); at >= 0; at = log.Find(text, at + 1))
        ++n;
    return n;
}

// The whole game in memory with the bot at its input, stepped until the bot is done.
class Autoplay : public testing::Test {
  protected:
    engine::LogCapture log;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<app::AutoplayBot> bot;
    // The player's creature of each fight, read as the fight opens.
    std::vector<int> summoned;
    // Frames in which the bot's own choices drew from the game's random source.
    int framesTheBotDrewFromTheGame = 0;

    void Play(int levels, bool videoPays = true) {
        app::SessionConfig config;
        config.memoryPreferences = true;
        // The bot waits out the simulated video and lives with its answer.
        config.platform = "GooglePlay";
        config.sdkAnswerSuccess = videoPays;
        config.seed = 1;
        session = std::make_unique<app::GameSession>(config);
        bot = std::make_unique<app::AutoplayBot>(levels);
        engine::World& world = session->world();
        world.SetInputPoller([this, &world] {
            const engine::RandomSource before = engine::Random::Shared();
            bot->Apply(world, {750, 1334});
            if (engine::Random::Shared() != before)
                ++framesTheBotDrewFromTheGame;
        });
        session->Boot();
        std::string step;
        while (!bot->finished() && !bot->stuck(world)) {
            session->StepFrames(1);
            const GameManager& gm = *GameManager::I;
            if (gm.gameStep != step && gm.gameStep == GameStep::Game && gm.player)
                summoned.push_back(gm.player->Id);
            step = gm.gameStep;
        }
    }
};

TEST_F(Autoplay, TracesThePigAndWinsTheFirstLevel) {
    Play(1);
    ASSERT_TRUE(bot->finished());
    EXPECT_EQ(bot->tally().won, 1);
    // The drawing was accepted: the level's own creature fought.
    ASSERT_EQ(summoned.size(), 1u);
    EXPECT_EQ(summoned[0], 16);
    EXPECT_LT(log.Find("【匹配度不够】"), 0);
    // Traced on the outline, not merely near it: the scorer is lenient enough to accept a
    // drawing shifted by a fifth of the frame.
    const int verdict = log.Find("当前关卡：1 , ");
    ASSERT_GE(verdict, 0);
    const std::string& line = log.lines()[static_cast<std::size_t>(verdict)];
    const std::string one = "匹配度 一：", two = "二： ";
    EXPECT_GE(std::stof(line.substr(line.find(one) + one.size())), 0.95f) << line;
    EXPECT_GE(std::stof(line.substr(line.find(two) + two.size())), 0.95f) << line;
    EXPECT_GE(log.Find("level won"), 0);
    EXPECT_EQ(GameManager::I->level, 2);
    // The first level's coins went on an upgrade.
    EXPECT_EQ(GameManager::I->attackLevel + GameManager::I->speedLevel, 3);
}

// The bot's hand shake and pace are its own draws: a bot that drew from the game's source
// would shift every draw of the fight it plays whenever the bot changes.
TEST_F(Autoplay, TracesAndFightsWithoutDrawingFromTheGamesRandomSource) {
    Play(2);
    ASSERT_TRUE(bot->finished());
    EXPECT_GE(Count(log, "GameManager.I.enemy.Count="), 2) << "the bot was to fight twice";
    EXPECT_EQ(framesTheBotDrewFromTheGame, 0);
}

TEST_F(Autoplay, SummaryTellsTheLevelsAndTheStateAtTheEnd) {
    Play(2);
    ASSERT_TRUE(bot->finished());
    const int won = Count(log, "level won");
    const int lost = Count(log, "level lost");
    EXPECT_EQ(won + lost, 2);
    EXPECT_EQ(bot->tally().won, won);
    EXPECT_EQ(bot->tally().lost, lost);
    const GameManager& gm = *GameManager::I;
    EXPECT_EQ(gm.level, 1 + won);
    EXPECT_EQ(bot->Summary(), "autoplay: 2 levels, " + std::to_string(won) + " won, " +
                                  std::to_string(lost) + " lost, coin " +
                                  std::to_string(std::llround(gm.coin())) + ", level " +
                                  std::to_string(gm.level));
    // Wins are taken with the video and without it by turns, the first with it.
    EXPECT_EQ(Count(log, "AfterPlayVideosuccess"), (won + 1) / 2);
}

// A video that pays nothing leaves the win dialog open: the bot closes it for the single
// reward and goes on.
TEST_F(Autoplay, ClosesTheWinDialogWhenTheVideoPaysNothing) {
    Play(1, false);
    ASSERT_TRUE(bot->finished());
    EXPECT_EQ(bot->tally().won, 1);
    EXPECT_GE(log.Find("[desktop sdk] video plays"), 0);
    const int closed = log.Find("autoplay bot: the dialog is still open; closing it");
    EXPECT_GT(closed, log.Find("[desktop sdk] video plays"));
    EXPECT_GT(log.Find("Receive Coin +100"), closed);
    EXPECT_EQ(GameManager::I->level, 2);
}

TEST(AutoplayStuck, ABotThatNeverGetsToPlayReportsTheGameStuckAfterItsLimit) {
    app::SessionConfig config;
    config.memoryPreferences = true;
    app::GameSession session(config);
    const app::AutoplayBot bot(1, 1, 2.0);
    session.Boot();
    session.StepSeconds(1.5);
    EXPECT_FALSE(bot.stuck(session.world()));
    session.StepSeconds(1);
    EXPECT_TRUE(bot.stuck(session.world()));
    EXPECT_FALSE(bot.finished());
}

// The program's own road: one line from the bot, with the numbers of the state dump.
TEST(AutoplayProgram, PlaysTwoLevelsAndSaysSo) {
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    const ProgramRun run =
        RunGame("--autoplay 2 --seed 1 --data-dir " + dir + " --dump-state " + dir + "/s.json");
    ASSERT_EQ(run.exitCode, 0);
    const int summary = run.Find("autoplay: ");
    ASSERT_GE(summary, 0);
    EXPECT_LT(run.Find("autoplay: ", summary + 1), 0);
    const auto state = ReadJson(folder.path() / "s.json");
    const int level = state["level"].get<int>();
    const int won = level - 1;
    EXPECT_EQ(run.lines[static_cast<std::size_t>(summary)],
              "autoplay: 2 levels, " + std::to_string(won) + " won, " + std::to_string(2 - won) +
                  " lost, coin " + std::to_string(std::llround(state["coin"].get<double>())) +
                  ", level " + std::to_string(level));
    EXPECT_EQ(state["gameStep"], "Draw");
}

}  // namespace
