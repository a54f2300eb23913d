/*
 * Tests the object that holds the player's progress: loading and saving it, spending and earning
 * coins, and preparing a level. Each test wakes it in a fresh world, with stored preferences
 * filled in beforehand where they matter. Event probes and callbacks write to one journal as they
 * run, so a test can check their order as well as their number.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/log.h"
#include "game/creature_conf.h"
#include "game/game_manager.h"
#include "services/ad_manager.h"
#include "support/event_probe.h"
#include "support/service_world.h"

namespace {

// A game state woken in a world of stand-in services, ads off so rewarded videos answer at once.
class GameManagerTest : public testing::Test {
  protected:
    // Members are destroyed in reverse order, so the journal and the log outlive the world and can
    // still take what it writes while shutting down.
    std::vector<std::string> journal;
    engine::LogCapture log;
    ServiceWorld env;

    // The platform is a static that outlives the test. It is set before Wake, which brings up the
    // ad manager, and the destructor sets GooglePlay for the tests that follow.
    GameManagerTest() { AdManager::defaultPlatform = Platform::NoAD; }
    ~GameManagerTest() override { AdManager::defaultPlatform = Platform::GooglePlay; }

    GameManager& Wake() {
        GameManager& gm = env.world.CreateObject("GameManager").AddComponent<GameManager>();
        // One step lets the new component start up, so callers get it with its saved values
        // already loaded.
        env.Step();
        return gm;
    }
};

TEST_F(GameManagerTest, FirstRunStartsWithDefaultsAndTellsTheCoinDisplayOnce) {
    // Created before Wake, because the event is sent during start-up and a later probe would miss
    // it.
    EventProbe coin(journal, "RefreshCoin");
    GameManager& gm = Wake();
    EXPECT_FLOAT_EQ(gm.coin(), 100);
    EXPECT_EQ(gm.level, 1);
    EXPECT_EQ(coin.count, 1);
    EXPECT_EQ(GameManager::I.Get(), &gm);
    EXPECT_EQ(gm.gameStep, "Load");
    ASSERT_NE(AdManager::Existing(), nullptr);
    EXPECT_EQ(AdManager::Existing()->gameObject().name(), "AdManager");
}

TEST_F(GameManagerTest, SavedValuesAreRead) {
    env.preferences.SetFloat("coin", 555);
    env.preferences.SetInt("level", 7);
    GameManager& gm = Wake();
    EXPECT_FLOAT_EQ(gm.coin(), 555);
    EXPECT_EQ(gm.level, 7);
}

// Upgrades were bought with coins, so they are kept with them; a save from before they were
// kept, or one with a level no button could reach, starts them at 1.
TEST_F(GameManagerTest, UpgradeLevelsAreSavedWithTheCoinsAndReadBack) {
    GameManager& gm = Wake();
    EXPECT_FLOAT_EQ(gm.speedLevel, 1);
    gm.speedLevel = 3;
    gm.attackLevel = 5;
    env.world.NotifyQuit();
    EXPECT_FLOAT_EQ(env.preferences.GetFloat("speedLevel", 0), 3);
    EXPECT_FLOAT_EQ(env.preferences.GetFloat("attackLevel", 0), 5);
    // Overwritten so that the 3 and 5 checked next can only come from the preferences.
    gm.speedLevel = gm.attackLevel = 1;
    gm.DownloadData();
    EXPECT_FLOAT_EQ(gm.speedLevel, 3);
    EXPECT_FLOAT_EQ(gm.attackLevel, 5);

    // A stored level counts only if it is finite and not below 1; otherwise it is read as 1. NaN
    // needs its own care, since every ordering comparison with it is false and a plain check for
    // less than 1 would let it through.
    struct Case {
        const char* what;
        float stored;
        float read;
    } cases[] = {{"two", 2, 2},
                 {"zero", 0, 1},
                 {"negative", -4, 1},
                 {"not a number", std::numeric_limits<float>::quiet_NaN(), 1},
                 {"infinite", std::numeric_limits<float>::infinity(), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.preferences.SetFloat("speedLevel", c.stored);
        gm.DownloadData();
        EXPECT_FLOAT_EQ(gm.speedLevel, c.read);
        // One bad value must not reset the other level.
        EXPECT_FLOAT_EQ(gm.attackLevel, 5);
    }
}

TEST_F(GameManagerTest, SavesAreThrottledToOncePerTenSecondsButQuitAlwaysSaves) {
    GameManager& gm = Wake();
    gm.setCoin(120);
    gm.UploadData();
    // The wait also applies to the first save: nothing has been stored yet, but ten seconds have
    // not passed since the start.
    EXPECT_FALSE(env.preferences.HasKey("coin"));

    env.StepSeconds(10);
    gm.level = 3;
    gm.UploadData();
    EXPECT_FLOAT_EQ(env.preferences.GetFloat("coin", 0), 120);
    EXPECT_EQ(env.preferences.GetInt("level", 0), 3);

    gm.level = 4;
    gm.UploadData();
    // No time has passed since the save above, so this call is dropped and the stored level stays
    // 3.
    EXPECT_EQ(env.preferences.GetInt("level", 0), 3);
    // A level won right after a save is not lost when the player closes the game.
    env.world.NotifyQuit();
    EXPECT_EQ(env.preferences.GetInt("level", 0), 4);
}

TEST_F(GameManagerTest, GoingToTheBackgroundSaves) {
    GameManager& gm = Wake();
    gm.level = 9;
    env.world.NotifyPause(true);
    EXPECT_EQ(env.preferences.GetInt("level", 0), 9);
}

TEST_F(GameManagerTest, UnlockOutcomes) {
    GameManager& gm = Wake();
    // A price equal to the balance is enough: 100 - 100 leaves 0, while 100.01 is refused and
    // nothing is taken. Free and Ad leave the coins alone, even with a price of 1 on the ad. An
    // unknown type such as Gem never runs the callback, so a caller must not count on an answer.
    struct Case {
        const char* type;
        float balance;
        float price;
        int answers;  // how often the callback runs
        bool outcome;
        float balanceAfter;
    } cases[] = {
        {"Coin", 100, 100, 1, true, 0}, {"Coin", 100, 100.01f, 1, false, 100},
        {"Coin", 100, 30, 1, true, 70}, {"Free", 100, 0, 1, true, 100},
        {"Ad", 100, 1, 1, true, 100},   {"Gem", 100, 1, 0, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.price));
        gm.setCoin(c.balance);
        // Tells a refusal from silence: in both cases outcome stays false, but only a refusal
        // raises this count.
        int answers = 0;
        bool outcome = false;
        gm.Unlock(UnlockDb(c.type, 0, c.price), [&](bool ok) {
            ++answers;
            outcome = ok;
        });
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_FLOAT_EQ(gm.coin(), c.balanceAfter);
    }
    gm.Unlock(UnlockDb("Coin", 0, 1), nullptr);  // no callback: nothing to call
}

TEST_F(GameManagerTest, CoinUnlockTellsTheDisplayBeforeTheCallbackAndAFailedOneTellsNothing) {
    GameManager& gm = Wake();
    EventProbe coin(journal, "RefreshCoin");
    gm.Unlock(UnlockDb("Coin", 0, 40), [&](bool) { journal.push_back("callback"); });
    // The coins are taken and announced first, so whatever the callback does comes after the
    // display has been told.
    EXPECT_EQ(journal, (std::vector<std::string>{"RefreshCoin", "callback"}));
    journal.clear();
    // Only 60 coins are left after the first purchase, so 1000 is refused. The callback still
    // runs, but no event is sent because the balance did not change.
    gm.Unlock(UnlockDb("Coin", 0, 1000), [&](bool) { journal.push_back("callback"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"callback"}));
}

TEST_F(GameManagerTest, ReceiveCreditsCoinsOnly) {
    GameManager& gm = Wake();
    EventProbe coin(journal, "RefreshCoin");
    gm.Receive(EarnDb("Coin", 0, 100), 2);
    // The amount is multiplied by the second argument: 100 at the start plus 100 * 2.
    EXPECT_FLOAT_EQ(gm.coin(), 300);
    EXPECT_EQ(coin.count, 1);
    gm.Receive("Gem", 5);
    EXPECT_FLOAT_EQ(gm.coin(), 300);
    EXPECT_EQ(coin.count, 1);
}

TEST_F(GameManagerTest, EarnInfoOfCoins) {
    GameManager& gm = Wake();
    const EarnInfo info = gm.GetEarnInfo(EarnDb("Coin", 0, 100));
    EXPECT_EQ(info.Name, "金币");
    EXPECT_EQ(info.Icon, "Money");
    // Whole amounts are written without a decimal point and others keep their fraction, as in +2.5
    // below. An unknown type gets an empty description.
    EXPECT_EQ(info.Desc, "+100");
    EXPECT_EQ(gm.GetEarnInfo("Coin", 0, 2.5f).Desc, "+2.5");
    EXPECT_EQ(gm.GetEarnInfo("Gem", 0, 1).Desc, "");
}

TEST_F(GameManagerTest, InitLevelPreparesCreaturesAfterTheSurroundingsEvents) {
    GameManager& gm = Wake();
    EventProbe environment(journal, "RefreshEnv");
    EventProbe arena(journal, "RefreshArena");
    EventProbe group(journal, "RefreshEnvGroup");
    const CreatureDb* seenByListener = &CreatureConf::list[1];
    gm.player = seenByListener;
    // Runs on the last of the three events and notes the player at that moment. It must still be
    // the old one: listeners to these events cannot read the new level's creatures yet.
    group.onHit = [&] { seenByListener = gm.player; };

    gm.level = 1;
    gm.InitLevel();
    EXPECT_EQ(journal, (std::vector<std::string>{"RefreshEnv", "RefreshArena", "RefreshEnvGroup"}));
    EXPECT_EQ(seenByListener, &CreatureConf::list[1]);  // still the previous level's
    EXPECT_TRUE(log.Contains("INITLEVEL1|0|0"));
    ASSERT_NE(gm.player, nullptr);
    EXPECT_EQ(gm.player->Name, "Pig");
    EXPECT_EQ(gm.icon, "Pig");
    EXPECT_EQ(gm.enemy.size(), 1u);
    EXPECT_EQ(gm.env, 0);
    EXPECT_EQ(gm.arena, 0);
    EXPECT_EQ(gm.envGroup, -1);

    gm.level = 5;
    gm.InitLevel();
    // Two and not three: the enemies replace the single one of level 1, and they keep the order of
    // the level's id list.
    ASSERT_EQ(gm.enemy.size(), 2u);
    EXPECT_EQ(gm.enemy[0]->Id, gm.levelData->EnemyCreatureIdList[0]);
    EXPECT_EQ(gm.enemy[1]->Id, gm.levelData->EnemyCreatureIdList[1]);
    // The 2 in this text is not the level, which is 5. Level 1 logged 0|0 and had no group (-1);
    // here the log ends in -1|-1 and the group is 0.
    EXPECT_TRUE(log.Contains("INITLEVEL2|-1|-1"));
    EXPECT_EQ(gm.envGroup, 0);
}

}  // namespace
