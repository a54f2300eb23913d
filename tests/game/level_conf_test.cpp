/*
 * Checks the level table and the levels made beyond it: which player creature and surroundings a
 * record holds, how many enemies a request yields, and whether two requests share one record or
 * get separate ones. ExpectRolled states the rule for rolled surroundings, and both the LevelConf
 * tests and the LevelDb tests rely on it. Tests that draw many rolls seed engine::Random first, so
 * that a failing run can be repeated with the same numbers.
 */
#include "game/level_conf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/random.h"
#include "game/creature_conf.h"
#include "game/pld_switch.h"

namespace {

// Either one environment with one arena, or one environment group alone.
void ExpectRolled(const LevelDb& level) {
    // EnvGroup decides which shape is expected: (1, 2, -1) passes as environment with arena, (-1,
    // -1, 3) as a group. A mix such as (1, -1, 3) fails at the Env check.
    if (level.EnvGroup == -1) {
        EXPECT_TRUE(level.Env == 0 || level.Env == 1) << level.Env;
        EXPECT_TRUE(level.Arena >= 0 && level.Arena <= 2) << level.Arena;
    } else {
        EXPECT_TRUE(level.EnvGroup >= 0 && level.EnvGroup <= 4) << level.EnvGroup;
        EXPECT_EQ(level.Env, -1);
        EXPECT_EQ(level.Arena, -1);
    }
}

TEST(LevelConfTest, PredefinedLevelsHoldTheirCreatureAndSurroundings) {
    LevelConf levels;
    struct Fixed {
        int level;
        int player;
        int env;
        int arena;
        int envGroup;
    };
    // The columns are level, player, env, arena and envGroup, with -1 for a value left open. These
    // rows are compared exactly and not through ExpectRolled: level 2 has group 5, which lies
    // outside the rolled range of 0 to 4.
    const Fixed fixed[] = {{0, 0, 0, 0, -1},   {1, 16, 0, 0, -1},  {2, 37, -1, -1, 5},
                           {3, 53, -1, -1, 3}, {4, 42, -1, -1, 1}, {5, 31, -1, -1, 0}};
    // An ASSERT, because the loops below index the list directly; a shorter list has to end the
    // test here.
    ASSERT_EQ(levels.list().size(), 26u);
    for (const Fixed& f : fixed) {
        SCOPED_TRACE(f.level);
        const LevelDb& level = *levels.list()[f.level];
        EXPECT_EQ(level.Id, f.level);
        EXPECT_EQ(level.PlayerCreatureId, f.player);
        EXPECT_EQ(level.Env, f.env);
        EXPECT_EQ(level.Arena, f.arena);
        EXPECT_EQ(level.EnvGroup, f.envGroup);
    }
    // Entry 0 belongs to level 6, so level 7 reads entry 1, which is 50. The 20 entries cover
    // levels 6 to 25; raising LevelConf::max needs more entries, since the loop runs up to it.
    const int rolledPlayers[] = {3,  50, 43, 44, 51, 10, 38, 34, 46, 47,
                                 12, 52, 13, 41, 40, 33, 48, 14, 45, 32};
    for (int level = 6; level <= LevelConf::max; ++level) {
        SCOPED_TRACE(level);
        const LevelDb& record = *levels.list()[level];
        EXPECT_EQ(record.Id, level);
        EXPECT_EQ(record.PlayerCreatureId, rolledPlayers[level - 6]);
        ExpectRolled(record);
    }
    EXPECT_EQ(LevelConf::max, 25);
}

TEST(LevelConfTest, EveryFifthLevelHasTwoEnemies) {
    LevelConf levels;
    engine::Random::Seed(6);
    // The range passes LevelConf::max, so stored and made-up levels are held to the same rule.
    // Level 0 counts as a fifth level too, since 0 % 5 is 0.
    for (int level = 0; level <= 40; ++level) {
        SCOPED_TRACE(level);
        const auto record = levels.GetLevel(level);
        EXPECT_EQ(record->Id, level);
        EXPECT_EQ(record->EnemyCreatureIdList.size(), level % 5 == 0 ? 2u : 1u);
    }
}

TEST(LevelConfTest, StoredLevelIsTheSameObjectWithItsEnemiesReplaced) {
    LevelConf levels;
    engine::Random::Seed(7);
    const auto first = levels.GetLevel(7);
    // Copied out as plain numbers: first and again are one object, so comparing the two later
    // would prove nothing.
    const int surroundings[] = {first->Env, first->Arena, first->EnvGroup};
    std::set<int> enemies;
    for (int i = 0; i < 50; ++i) {
        const auto again = levels.GetLevel(7);
        ASSERT_EQ(again.get(), first.get());
        // Read through first although the request returned again: the new enemy shows up in the
        // shared record, and the size of 1 shows that the list is replaced and not extended.
        ASSERT_EQ(first->EnemyCreatureIdList.size(), 1u);
        enemies.insert(first->EnemyCreatureIdList[0]);
    }
    EXPECT_GT(enemies.size(), 1u);
    const int after[] = {first->Env, first->Arena, first->EnvGroup};
    EXPECT_TRUE(std::equal(std::begin(after), std::end(after), std::begin(surroundings)));
    EXPECT_EQ(levels.GetLevel(7)->PlayerCreatureId, 50);
}

TEST(LevelConfTest, HigherLevelsAreMadeUpAtEveryRequest) {
    LevelConf levels;
    engine::Random::Seed(9);
    const PldSwitch off(false);
    // Level 26 is the first one past the table. Holding this record for the whole test keeps its
    // address in use, so a later record can't get the same address and upset the pointer
    // comparison.
    const auto first = levels.GetLevel(26);
    std::set<int> players;
    for (int i = 0; i < 50; ++i) {
        const auto level = levels.GetLevel(26);
        EXPECT_NE(level.get(), first.get());
        EXPECT_EQ(level->Id, 26);
        EXPECT_EQ(level->EnemyCreatureIdList.size(), 1u);
        ExpectRolled(*level);
        EXPECT_NE(level->PlayerCreatureId, 0);
        players.insert(level->PlayerCreatureId);
    }
    EXPECT_GT(players.size(), 1u);
    EXPECT_EQ(levels.GetLevel(30)->EnemyCreatureIdList.size(), 2u);
    // The earlier record is still whole: the caller owns it.
    EXPECT_EQ(first->Id, 26);
}

TEST(LevelConfTest, NegativeLevelIsOutOfRange) {
    LevelConf levels;
    EXPECT_THROW(levels.GetLevel(-1), std::out_of_range);
}

TEST(LevelConfTest, WithoutTheTestSwitchNoLevelGetsTheTwoTestCreatures) {
    LevelConf levels;
    engine::Random::Seed(10);
    const PldSwitch off(false);
    // Enemies are drawn anew at each request, so a single pass could miss an unwanted creature by
    // luck. Forty rounds of 30 levels make 1200 records, from the table and from beyond it.
    for (int round = 0; round < 40; ++round) {
        for (int level = 1; level <= 30; ++level) {
            const auto record = levels.GetLevel(level);
            for (const int id : record->EnemyCreatureIdList) {
                ASSERT_TRUE(id != 54 && id != 55 && id != 0) << level;
            }
            ASSERT_TRUE(record->PlayerCreatureId != 54 && record->PlayerCreatureId != 55);
        }
    }
}

TEST(LevelDbTest, RollsOnlyWhenAllThreeAreOpenAndCoversEveryVariant) {
    engine::Random::Seed(12);
    std::set<int> envs;
    std::set<int> arenas;
    std::set<int> groups;
    for (int i = 0; i < 400; ++i) {
        const LevelDb level(1, 1, {}, -1, -1, -1);
        ExpectRolled(level);
        envs.insert(level.Env);
        arenas.insert(level.Arena);
        groups.insert(level.EnvGroup);
    }
    // Each set holds -1 because a roll leaves either the group or the env and arena pair unset.
    // The sets are compared whole, so a variant that is missing and a value out of range both
    // fail.
    EXPECT_EQ(envs, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(arenas, (std::set<int>{-1, 0, 1, 2}));
    EXPECT_EQ(groups, (std::set<int>{-1, 0, 1, 2, 3, 4}));

    // One given value is enough to stop the roll: Env stays 1 and the other two stay at -1 instead
    // of being filled in.
    const LevelDb partly(1, 1, {4}, 1, -1, -1);
    EXPECT_EQ(partly.Env, 1);
    EXPECT_EQ(partly.Arena, -1);
    EXPECT_EQ(partly.EnvGroup, -1);
    EXPECT_EQ(partly.EnemyCreatureIdList, std::vector<int>{4});
}

TEST(LevelDbTest, RollReplaysUnderTheSameSeed) {
    auto roll = [] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) {
            const LevelDb level(1, 1, {}, -1, -1, -1);
            values.insert(values.end(), {level.Env, level.Arena, level.EnvGroup});
        }
        return values;
    };
    // Both runs draw from the same generator, so it has to be seeded again right before the second
    // one; otherwise that run would go on where the first stopped. Each run compares 20 records of
    // three values.
    engine::Random::Seed(13);
    const std::vector<int> first = roll();
    engine::Random::Seed(13);
    EXPECT_EQ(roll(), first);
}

}  // namespace
