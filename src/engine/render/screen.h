#pragma once

#include "engine/vec.h"

namespace engine {

class World;

// The size in pixels of the screen the game sees, which cameras map onto: the renderer's game
// rectangle (the letterboxed part of its output), or the portrait reference 750 x 1334 when
// there is none (headless runs still cast rays through it).
Vec2 ScreenSize(const World& world);
// The current world's, or the reference size when no world is current.
Vec2 ScreenSize();

inline constexpr Vec2 kReferenceScreenSize{750, 1334};

}  // namespace engine
