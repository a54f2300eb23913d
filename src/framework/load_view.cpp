#include "framework/load_view.h"

#include "engine/resources.h"
#include "engine/world.h"
#include "framework/page_conf.h"
#include "framework/view_manager.h"

namespace {

// A hundred float steps of 0.01 land just short of 1; the bar is full after the hundredth.
constexpr float kFullEnough = 1.0f - 1e-4f;

}  // namespace

void LoadView::Update() {
    if (isComplete || !bar)
        return;
    const float next = bar->size() + kFillPerTick;
    if (next >= kFullEnough && engine::Resources::awaitingLateFiles(kDrawFiles))
        return;
    bar->SetSize(next);
    if (bar->size() < kFullEnough)
        return;
    isComplete = true;
    if (prepareLevel)
        prepareLevel();
    world().LoadStage("Main");
    if (ViewManager::I)
        ViewManager::I->Open(PageConf::DrawView);
}
