#pragma once

#include <vector>

#include "game/creature_db.h"

// The creature table: the record of id k sits at position k of `list`; id 0 is an empty
// placeholder that no pick returns. Built before main and never changed, so records keep
// their addresses for the whole run.
class CreatureConf {
  public:
    static const std::vector<CreatureDb> list;
    static const std::vector<int> allIdList;
    // Without 54 and 55, which only the test switch lets into play.
    static const std::vector<int> checkIdList;

    static const std::vector<int>& idList();

    // A random id of idList() not in `diff` (all of idList() when diff is null or empty).
    static int GetRandomId(const std::vector<int>* diff);
};
