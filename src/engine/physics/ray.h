#pragma once

#include "engine/vec.h"

namespace engine {

// A half line in world space. `direction` is a unit vector, so distances along the ray are
// world units.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
