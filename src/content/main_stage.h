#pragma once

#include "engine/world.h"

namespace content {

// The objects of the stage "Main": the battle stage and its surroundings, the world effects,
// and the drawing canvas with its camera and guide.
void BuildMainStage(engine::World& world);

}  // namespace content
