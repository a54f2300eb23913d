/*
 * Numbers the badges upwards from the start of the current block: level 7 gives 7 - (6 % 5) = 6
 * for the first badge.
 */
#include "ui/level_show.h"

#include "game/game_manager.h"

int LevelShow::FirstOfBlock(int level) {
    return level - ((level - 1) % 5);
}

void LevelShow::Start() {
    const int first = FirstOfBlock(GameManager::I ? GameManager::I->level : 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (LevelItem* item = list[i].Get())
            item->Refresh(first + static_cast<int>(i));
    }
}
