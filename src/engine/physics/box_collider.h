#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A box in its object's frame: it moves, turns and scales with the object. A box of zero
// size along one axis is a flat rectangle, which serves as a plane for ray casts.
class BoxCollider : public Collider {
  public:
    Vec3 center;
    Vec3 size = Vec3::One();

    std::optional<RayContact> Raycast(const Ray& ray, float maxDistance) const override;
};

}  // namespace engine
