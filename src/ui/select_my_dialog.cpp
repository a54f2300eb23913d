/*
 * Reads and replaces the player's creature in the game state, then brings the drawing canvas up to
 * date if there is one.
 */
#include "ui/select_my_dialog.h"

#include "drawing/draw_canvas.h"
#include "engine/log.h"
#include "game/game_manager.h"

int SelectMyDialog::CurrentId() const {
    const GameManager* state = GameManager::I.Get();
    return state && state->player ? state->player->Id : -1;
}

void SelectMyDialog::Choose(const CreatureDb& creature) {
    GameManager* state = GameManager::I.Get();
    if (!state) {
        engine::Log::Line("SelectMyDialog: no game state, " + creature.Name + " not chosen");
        return;
    }
    // The creature and its icon change together, and before the canvas refreshes, so that it does
    // not redraw from the old choice. The state keeps the address, so the creature must outlive
    // it.
    state->player = &creature;
    state->icon = creature.Icon;
    DrawCanvas* canvas = DrawCanvas::I.Get();
    if (!canvas)
        return;
    canvas->Refresh();
    if (engine::SceneObject* guide = canvas->guide.Get())
        guide->SetActive(false);
}
