#pragma once

#include <memory>
#include <vector>

#include "game/level_db.h"

// The level table: levels 0 ... max are stored, higher ones are made up at every request.
class LevelConf {
  public:
    static constexpr int max = 25;

    // Built, and its open surroundings rolled, on first use, so a seeded run rolls the same.
    static const std::vector<std::shared_ptr<LevelDb>>& list();

    // The record of `level` with freshly picked enemies: the stored one up to max (the same
    // object every time), a new one above. A negative level throws std::out_of_range.
    static std::shared_ptr<LevelDb> GetLevel(int level);
};
