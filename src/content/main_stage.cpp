/*
 * Assembles the main stage: templates first, then the battle stage, the effect manager and the
 * drawing canvas, which is joined to the fight by two callbacks.
 */
#include "content/main_stage.h"

#include "content/battle_stage.h"
#include "content/creature_templates.h"
#include "content/draw_canvas_template.h"
#include "content/effect_templates.h"
#include "drawing/draw_canvas.h"

namespace content {

void BuildMainStage(engine::World& world) {
    if (!world.HasTemplate(kDrawLineTemplate))
        RegisterDrawCanvasTemplates(world);
    RegisterCreatureTemplates(world);
    RegisterEffectTemplates(world);
    const engine::Handle<LevelParent> stage(&BuildBattleStage(world));
    BuildEffectManager(world);
    // The canvas starts the fight and hides its camera through the stage it is given.
    DrawCanvas& canvas = *BuildDrawCanvas(world).GetComponent<DrawCanvas>();
    // Both callbacks hold a handle, not a bare pointer, and look the stage up at each call, so
    // they do nothing when it yields null.
    canvas.startFight = [stage] {
        if (LevelParent* fight = stage.Get())
            fight->StartLevel();
    };
    canvas.hideFightCamera = [stage] {
        if (LevelParent* fight = stage.Get(); fight && fight->mainCamera)
            fight->mainCamera->SetActive(false);
    };
}

}  // namespace content
