/*
 * Supplies level records: a fixed table sets the player creature of the lower levels, while a
 * level past max gets a random one. Building a record may draw random numbers for its
 * surroundings, so the moment the table is first asked for affects a seeded run. GetLevel picks
 * the enemies anew at each request.
 */
#include "game/level_conf.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/creature_conf.h"

namespace {

// One table row: {37, -1, -1, 5} is player 37 in environment group 5, without a single environment
// or arena.
struct Predefined {
    int player;
    int env;
    int arena;
    int envGroup;
};

// Levels 0 ... 25; all -1 surroundings are rolled when the table is built.
constexpr Predefined kLevels[] = {
    {0, 0, 0, -1},    {16, 0, 0, -1},   {37, -1, -1, 5},  {53, -1, -1, 3},  {42, -1, -1, 1},
    {31, -1, -1, 0},  {3, -1, -1, -1},  {50, -1, -1, -1}, {43, -1, -1, -1}, {44, -1, -1, -1},
    {51, -1, -1, -1}, {10, -1, -1, -1}, {38, -1, -1, -1}, {34, -1, -1, -1}, {46, -1, -1, -1},
    {47, -1, -1, -1}, {12, -1, -1, -1}, {52, -1, -1, -1}, {13, -1, -1, -1}, {41, -1, -1, -1},
    {40, -1, -1, -1}, {33, -1, -1, -1}, {48, -1, -1, -1}, {14, -1, -1, -1}, {45, -1, -1, -1},
    {32, -1, -1, -1},
};
// GetLevel indexes the table up to max, so max and the rows must change together.
static_assert(std::size(kLevels) == LevelConf::max + 1);

std::vector<std::shared_ptr<LevelDb>> BuildList() {
    std::vector<std::shared_ptr<LevelDb>> levels;
    for (std::size_t i = 0; i < std::size(kLevels); ++i) {
        const Predefined& level = kLevels[i];
        std::vector<int> enemies;
        // Seen only through list(); GetLevel clears it before picking.
        if (i == 0)
            enemies.push_back(0);
        levels.push_back(std::make_shared<LevelDb>(static_cast<int>(i), level.player,
                                                   std::move(enemies), level.env, level.arena,
                                                   level.envGroup));
    }
    return levels;
}

}  // namespace

const std::vector<std::shared_ptr<LevelDb>>& LevelConf::list() {
    if (levels_.empty())
        levels_ = BuildList();
    return levels_;
}

std::shared_ptr<LevelDb> LevelConf::GetLevel(int level) {
    if (level < 0) {
        throw std::out_of_range("LevelConf::GetLevel: no level " + std::to_string(level));
    }
    std::shared_ptr<LevelDb> record =
        level > max ? std::make_shared<LevelDb>(level, CreatureConf::GetRandomId(nullptr),
                                                std::vector<int>{}, -1, -1, -1)
                    : list()[static_cast<std::size_t>(level)];
    // The stored record is shared: without clearing, enemies would pile up at each request, and
    // earlier holders see the new picks too.
    record->EnemyCreatureIdList.clear();
    // Levels 5 and 10 get two enemies, level 7 one. The picks are independent, so both may be the
    // same creature.
    const int enemies = level % 5 == 0 ? 2 : 1;
    for (int i = 0; i < enemies; ++i) {
        record->EnemyCreatureIdList.push_back(CreatureConf::GetRandomId(nullptr));
    }
    return record;
}
