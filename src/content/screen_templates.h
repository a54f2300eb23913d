#pragma once

#include "engine/world.h"

namespace content {

// The draw, battle and end screens with their buttons, and the result dialogs.
void RegisterScreenTemplates(engine::World& world);

}  // namespace content
