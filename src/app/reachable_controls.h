#pragma once

#include <string_view>
#include <vector>

#include "engine/scene_object.h"
#include "engine/world.h"

namespace app {

// The shown, interactable buttons and toggles that a press at their centre would reach now
// (engine::PressReachesCentre), in scene order.
std::vector<const engine::SceneObject*> ReachableControls(const engine::World& world);
// The object called `name` that a press should go to: the first shown one that a press at its
// centre reaches (the top dialog's close button, not the one beneath it), else the first shown.
const engine::SceneObject* FindForPress(const engine::World& world, std::string_view name);

}  // namespace app
