#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/physics/ray.h"
#include "engine/vec.h"

namespace engine {

// Where a ray meets a collider's surface.
struct RayContact {
    float distance = 0;  // along the ray, world units
    Vec3 normal;         // unit, facing the ray's origin side
};

// A shape ray casts can hit. It takes part while its object is shown and it is enabled; it
// sits on its object's layer.
class Collider : public Component {
  public:
    // The first contact of the ray within maxDistance, or nothing.
    virtual std::optional<RayContact> Raycast(const Ray& ray, float maxDistance) const = 0;
};

}  // namespace engine
