#include "content/stages.h"

#include "engine/scene_object.h"
#include "framework/fw.h"
#include "game/game_manager.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"

namespace content {
namespace {

void BuildFirstStage(engine::World& world, const StageSettings& settings) {
    engine::SceneObject& root = world.CreateObject("Fw");
    root.AddComponent<Fw>();
    world.CreateObject("AudioManager", &root).AddComponent<AudioManager>();
    world.CreateObject("DeviceManager", &root).AddComponent<DeviceManager>();
    engine::SceneObject& state = world.CreateObject("GameManager");
    state.AddComponent<GameManager>().IsPld = settings.testFeatures;
}

}  // namespace

void RegisterStages(engine::World& world, const StageSettings& settings) {
    world.RegisterStage(kFirstStage,
                        [settings](engine::World& w) { BuildFirstStage(w, settings); });
    // The battle stage, drawing canvas and surroundings join this stage as they are built.
    world.RegisterStage(kMainStage, [](engine::World&) {});
}

}  // namespace content
