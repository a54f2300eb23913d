#pragma once

#include <memory>
#include <vector>

#include "game/level_db.h"

// One game's level table: levels 0 ... max are stored, higher ones are made up at every
// request. Each game has its own, so that a game rolls its surroundings from its own seed
// wherever it runs: a table shared by the process would be rolled by its first game only.
class LevelConf {
  public:
    static constexpr int max = 25;

    // Built, and its open surroundings rolled, on first use, so a seeded game rolls the same.
    const std::vector<std::shared_ptr<LevelDb>>& list();

    // The record of `level` with freshly picked enemies: the stored one up to max (the same
    // object every time), a new one above. A negative level throws std::out_of_range.
    std::shared_ptr<LevelDb> GetLevel(int level);

  private:
    std::vector<std::shared_ptr<LevelDb>> levels_;
};
