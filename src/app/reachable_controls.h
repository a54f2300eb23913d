#pragma once

#include <string_view>
#include <vector>

#include "engine/scene_object.h"
#include "engine/world.h"

namespace app {

// Whether a press at the object's centre reaches it: the top-most graphic there leads, as the
// event system goes, up to the nearest object that takes pointers, and that is this one. A
// control under a dialog's dim background, or covered by anything else, fails.
bool ReachableAtCentre(const engine::World& world, const engine::SceneObject& control);
// The shown, interactable buttons and toggles that a press at their centre would reach now,
// in scene order.
std::vector<const engine::SceneObject*> ReachableControls(const engine::World& world);
// The object called `name` that a press should go to: the first shown one that a press at its
// centre reaches (the top dialog's close button, not the one beneath it), else the first shown.
const engine::SceneObject* FindForPress(const engine::World& world, std::string_view name);

}  // namespace app
