#pragma once

#include "engine/scene_object.h"

namespace content {

// The draw screen: a thin top bar (settings, remove ads, level badges, coins) and the
// controls in the bottom band, leaving the drawing canvas above free for the pointer.
void BuildDrawView(engine::SceneObject& root);

}  // namespace content
