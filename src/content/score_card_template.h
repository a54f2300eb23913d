#pragma once

#include "engine/scene_object.h"

namespace content {

// The score card of the battle screen: a panel at the top centre, below the top bar and
// above the boss warning, clear of the arena and its spawn points; nothing in it takes input.
void BuildScoreCard(engine::SceneObject& parent);

}  // namespace content
