#pragma once

#include "engine/component.h"

namespace engine {

// Clips everything beneath its object (itself included) to its rectangle's screen bounds,
// for drawing and for pointer hits. A ScrollRect's viewport clips without one.
class RectMask : public Component {};

}  // namespace engine
