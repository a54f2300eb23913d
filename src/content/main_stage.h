#pragma once

#include "engine/world.h"

namespace content {

// The objects of the stage "Main": the drawing canvas with its camera and guide (and,
// with the battle, the battle stage and the surroundings).
void BuildMainStage(engine::World& world);

}  // namespace content
