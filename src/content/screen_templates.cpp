#include "content/screen_templates.h"

#include "content/chooser_dialog_templates.h"
#include "content/draw_view_template.h"
#include "content/effect_templates.h"
#include "content/end_screen_templates.h"
#include "content/game_view_template.h"
#include "content/settings_dialog_templates.h"
#include "content/sketchbook_templates.h"
#include "framework/page_conf.h"

namespace content {

void RegisterScreenTemplates(engine::World& world) {
    world.RegisterTemplate(PageConf::DrawView, BuildDrawView);
    world.RegisterTemplate(PageConf::GameView, BuildGameView);
    world.RegisterTemplate(PageConf::EndView, BuildEndView);
    world.RegisterTemplate(PageConf::WinDialog, BuildWinDialog);
    world.RegisterTemplate(PageConf::FailDialog, BuildFailDialog);
    RegisterCoinPiece(world);
    RegisterChooserDialogTemplates(world);
    RegisterSettingsDialogs(world);
    RegisterSketchbookTemplates(world);
}

}  // namespace content
