#pragma once

#include <string>
#include <string_view>

#include "engine/world.h"

namespace content {

inline constexpr const char* kCreatureMeshFolder = "Creature/Mesh/";

// A fighting template at "Creature/Mesh/" + mesh key for every row of the creature table.
void RegisterCreatureTemplates(engine::World& world);
// The idle sound of a creature mesh key ("" for none).
std::string IdleAudioOf(std::string_view mesh);

}  // namespace content
