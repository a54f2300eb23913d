#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/game_manager.h"
#include "support/game_frames.h"

namespace {

// What a game leaves for the test to compare: its log, the summoned creature, the state at
// the end, and where the random source stands.
struct PlayedGame {
    std::vector<std::string> log;
    int summoned = -1;
    std::string state;
    std::uint64_t nextDraw = 0;
};

// The same seed and input: a short stroke, too poor a drawing, so the game draws the creature
// it summons as it drew the enemy; then the fight, some seconds of it.
PlayedGame PlayAFight() {
    PlayedGame played;
    const engine::LogCapture log;
    {
        GameFrames game(nullptr, nullptr);
        game.ToDrawScreen();
        game.DrawStroke(40);
        game.session().StepSeconds(0.5);
        EXPECT_TRUE(game.Tap("BtnAttack"));
        game.session().StepSeconds(14);
        played.summoned = GameManager::I->player ? GameManager::I->player->Id : -1;
        played.state = app::StateSnapshot().dump(1);
        played.nextDraw = engine::Random::Next();
    }
    played.log = log.lines();
    return played;
}

// A game must not depend on the games before it in the same process: its level table, its
// event listeners and its draws are its own. ctest runs each test in a process of its own,
// so the first game here is the process's first, the one that used to play otherwise.
TEST(SameSeedGames, PlayAlikeInOneProcessFromTheFirstOn) {
    const PlayedGame first = PlayAFight();
    ASSERT_NE(first.summoned, -1);
    ASSERT_NE(std::find(first.log.begin(), first.log.end(), "【匹配度不够】"), first.log.end())
        << "the drawing was good enough: nothing random was summoned";
    for (int again = 1; again <= 2; ++again) {
        SCOPED_TRACE(again);
        const PlayedGame later = PlayAFight();
        EXPECT_EQ(later.summoned, first.summoned);
        EXPECT_EQ(later.state, first.state);
        EXPECT_EQ(later.nextDraw, first.nextDraw);
        ASSERT_EQ(later.log.size(), first.log.size());
        for (std::size_t i = 0; i < first.log.size(); ++i)
            ASSERT_EQ(later.log[i], first.log[i]) << "log line " << i;
    }
}

}  // namespace
