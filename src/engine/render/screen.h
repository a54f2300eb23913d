#pragma once

#include "engine/letterbox.h"
#include "engine/vec.h"

namespace engine {

class World;

// The size in pixels of the screen the game sees, which cameras map onto: the renderer's game
// rectangle (the letterboxed part of its output), or the portrait reference 750 x 1334 when
// there is none (headless runs still cast rays through it; kReferenceScreenSize is in
// engine/letterbox.h).
Vec2 ScreenSize(const World& world);
// The current world's, or the reference size when no world is current.
Vec2 ScreenSize();

}  // namespace engine
