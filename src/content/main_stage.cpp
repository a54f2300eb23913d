#include "content/main_stage.h"

#include "content/battle_stage.h"
#include "content/creature_templates.h"
#include "content/draw_canvas_template.h"
#include "content/effect_templates.h"

namespace content {

void BuildMainStage(engine::World& world) {
    if (!world.HasTemplate(kDrawLineTemplate))
        RegisterDrawCanvasTemplates(world);
    RegisterCreatureTemplates(world);
    RegisterEffectTemplates(world);
    BuildBattleStage(world);
    BuildEffectManager(world);
    BuildDrawCanvas(world);
}

}  // namespace content
