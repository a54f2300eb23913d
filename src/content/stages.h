#pragma once

#include "engine/world.h"

namespace content {

inline constexpr const char* kFirstStage = "Boot";
inline constexpr const char* kMainStage = "Main";

// Values the stages set on their templates.
struct StageSettings {
    bool testFeatures = false;  // the game state's IsPld
};

// Registers the first stage (framework root, managers, game state) and the stage "Main".
void RegisterStages(engine::World& world, const StageSettings& settings);

}  // namespace content
