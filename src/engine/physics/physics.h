#pragma once

#include <optional>
#include <vector>

#include "engine/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/ray.h"

namespace engine {

class World;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Handle<Collider> collider;
};

// Ray casts against the colliders of a world: shown, enabled colliders on a layer of the
// mask only. A ray whose direction has no length hits nothing.
class Physics {
  public:
    // The nearest hit within maxDistance; on equal distances the collider met first in the
    // scene (depth-first, child order) wins.
    static std::optional<RaycastHit> Raycast(const World& world, const Ray& ray, float maxDistance,
                                             LayerMask layerMask = Layers::kEverything);
    // The current world's.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance,
                                             LayerMask layerMask = Layers::kEverything);
    // Every hit within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const World& world, const Ray& ray, float maxDistance,
                                              LayerMask layerMask = Layers::kEverything);
};

}  // namespace engine
