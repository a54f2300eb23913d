/*
 * Reads and replaces the first entry of the game state's enemy list. CurrentId answers -1 when
 * there is no state, no enemy or a null first entry.
 */
#include "ui/select_dialog.h"

#include "engine/log.h"
#include "game/game_manager.h"

int SelectDialog::CurrentId() const {
    const GameManager* state = GameManager::I.Get();
    if (!state || state->enemy.empty() || !state->enemy.front())
        return -1;
    return state->enemy.front()->Id;
}

// The list keeps the address and not a copy, so the creature must outlive its place there.
void SelectDialog::Choose(const CreatureDb& creature) {
    GameManager* state = GameManager::I.Get();
    if (!state || state->enemy.empty()) {
        engine::Log::Line("SelectDialog: no level prepared, " + creature.Name + " not chosen");
        return;
    }
    // Only the first: a boss level keeps its second enemy.
    state->enemy.front() = &creature;
}
