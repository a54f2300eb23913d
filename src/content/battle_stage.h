#pragma once

#include "battle/level_parent.h"
#include "engine/world.h"

namespace content {

// The fight's half of the stage "Main": the battle stage with its sites and camera rig,
// and the surroundings (skies, arenas, backdrops, screens). Returns the battle stage.
LevelParent& BuildBattleStage(engine::World& world);

}  // namespace content
