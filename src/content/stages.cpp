#include "content/stages.h"

#include "content/effect_templates.h"
#include "content/guide_manager_template.h"
#include "content/main_stage.h"
#include "content/screen_templates.h"
#include "content/ui_builder.h"
#include "content/ui_templates.h"
#include "drawing/sketchbook_store.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_manager.h"
#include "framework/fw.h"
#include "framework/message_manager.h"
#include "framework/view_manager.h"
#include "game/game_manager.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"

namespace content {
namespace {

// The framework root is the UI canvas too: views, dialogs, the UI effects and toasts hang
// beneath it, in that order, so each lies over the ones before it.
void BuildFrameworkRoot(engine::World& world) {
    engine::SceneObject& root = world.CreateObject("Fw");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::EventSystem>();
    root.AddComponent<Fw>();

    engine::SceneObject& views = Child(root, "ViewManager");
    Fill(views);
    views.AddComponent<ViewManager>().defaultView = kLoadView;
    engine::SceneObject& dialogs = Child(root, "DialogManager");
    Fill(dialogs);
    dialogs.AddComponent<DialogManager>().BgTemplate = kDialogBg;
    BuildEffect2d(root);
    engine::SceneObject& toasts = Child(root, "MessageManager");
    // In the gap between the draw screen's card and its buttons, covering neither.
    Rect(toasts, {0.5f, 0.5f}, {0, -133}, {700, 100});
    toasts.AddComponent<MessageManager>().msgTemplate = kToast;

    BuildGuideManager(root);
    Child(root, "AudioManager").AddComponent<AudioManager>();
    Child(root, "DeviceManager").AddComponent<DeviceManager>();
}

void BuildFirstStage(engine::World& world, const StageSettings& settings) {
    BuildFrameworkRoot(world);
    engine::SceneObject& state = world.CreateObject("GameManager");
    state.AddComponent<GameManager>().IsPld = settings.testFeatures;
    state.AddComponent<SketchbookStore>();
}

}  // namespace

void RegisterStages(engine::World& world, const StageSettings& settings) {
    RegisterUiTemplates(world);
    RegisterScreenTemplates(world);
    world.RegisterStage(kFirstStage,
                        [settings](engine::World& w) { BuildFirstStage(w, settings); });
    // The battle stage, drawing canvas and surroundings join this stage as they are built.
    world.RegisterStage(kMainStage, BuildMainStage);
}

}  // namespace content
