#include "content/main_stage.h"

#include "content/draw_canvas_template.h"

namespace content {

void BuildMainStage(engine::World& world) {
    if (!world.HasTemplate(kDrawLineTemplate))
        RegisterDrawCanvasTemplates(world);
    BuildDrawCanvas(world);
}

}  // namespace content
