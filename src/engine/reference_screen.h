#pragma once

#include "engine/vec.h"

namespace engine {

// The portrait screen the game is made for, in pixels: the UI canvas's reference, the frame
// of replay files, the default offscreen picture; any other output shows it letterboxed.
inline constexpr int kReferenceScreenWidth = 750;
inline constexpr int kReferenceScreenHeight = 1334;
inline constexpr Vec2 kReferenceScreenSize{kReferenceScreenWidth, kReferenceScreenHeight};

}  // namespace engine
