#pragma once

#include "engine/scene_object.h"

namespace content {

// The battle screen: two layouts of the left, right and attack controls, the boss warning,
// the environment button and the score card of the drawing; nothing covers the arena.
void BuildGameView(engine::SceneObject& root);

}  // namespace content
