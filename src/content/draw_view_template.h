#pragma once

#include "engine/scene_object.h"

namespace content {

inline constexpr const char* kCoinPiece = "UI/Effect/EarnSingle";

// The draw screen: a thin top bar (settings, remove ads, level badges, coins) and the
// controls in the bottom band, leaving the drawing canvas above free for the pointer.
void BuildDrawView(engine::SceneObject& root);
// One coin of the reward fly-in.
void BuildCoinPiece(engine::SceneObject& root);

}  // namespace content
