#pragma once

#include <vector>

// One level: who the player draws, whom they fight, and the surroundings (-1 shows none).
class LevelDb {
  public:
    // With all three surroundings at -1 the constructor rolls them: either one environment
    // with one arena, or one environment group alone.
    LevelDb(int id, int playerCreatureId, std::vector<int> enemyCreatureIdList, int env, int arena,
            int envGroup);

    int Id;
    int PlayerCreatureId;
    std::vector<int> EnemyCreatureIdList;
    int Env;
    int Arena;
    int EnvGroup;
};
