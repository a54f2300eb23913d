/*
 * Fills a level record and, when its surroundings are left open, rolls them with even odds between
 * the two kinds.
 */
#include "game/level_db.h"

#include <utility>

#include "engine/random.h"

LevelDb::LevelDb(int id, int playerCreatureId, std::vector<int> enemyCreatureIdList, int env,
                 int arena, int envGroup)
    : Id(id),
      PlayerCreatureId(playerCreatureId),
      EnemyCreatureIdList(std::move(enemyCreatureIdList)),
      Env(env),
      Arena(arena),
      EnvGroup(envGroup) {
    // One given value is enough to skip the roll: (-1, -1, 5) stays as it is.
    if (Env != -1 || Arena != -1 || EnvGroup != -1)
        return;
    if (engine::Random::Value() < 0.5f) {
        Env = engine::Random::Range(0, 2);
        Arena = engine::Random::Range(0, 3);
    } else {
        EnvGroup = engine::Random::Range(0, 5);
    }
}
