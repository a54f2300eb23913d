#pragma once

#include "engine/world.h"

namespace content {

// One entry of the creature lists: a card with the creature's icon and name.
inline constexpr const char* kCreatureToggle = "UI/Common/CreatureToggle";

// The test switch's choosing dialogs: the enemy and the own creature from a scrolling grid of
// every creature, and the scenery of the arena; and the entry of the creature grid.
void RegisterChooserDialogTemplates(engine::World& world);

}  // namespace content
