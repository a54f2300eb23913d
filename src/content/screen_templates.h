#pragma once

#include "engine/world.h"

namespace content {

// The draw screen and the battle screen with their buttons.
void RegisterScreenTemplates(engine::World& world);

}  // namespace content
