/*
 * Casts a ray at the live colliders of a world and gathers what it hits. Both Raycast overloads
 * end in RaycastAll, which normalizes the ray, filters by layer, asks each remaining collider for
 * its first contact and sorts by distance. Nothing is cached between calls, so each cast walks the
 * scene again.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/live_components.h"
#include "engine/physics/vector_math.h"
#include "engine/world.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(const World& world, const Ray& ray, float maxDistance,
                                            LayerMask layerMask) {
    std::vector<RaycastHit> hits;
    // The negated test also turns away a NaN distance, while infinity passes.
    if (ray.direction.SqrMagnitude() < 1e-12f || !(maxDistance >= 0))
        return hits;
    // Callers may hand in any length; distances are only world units along a unit vector.
    const Ray unit{ray.origin, NormalizedOr(ray.direction, ray.direction)};
    for (Collider* collider : CollectLive<Collider>(world)) {
        if (!Layers::Contains(layerMask, collider->gameObject().layer()))
            continue;
        // The limit is not rescaled with the direction: (0, 0, 2) and 10 reach 10 units, not 20.
        if (auto contact = collider->Raycast(unit, maxDistance)) {
            hits.push_back(RaycastHit{unit.GetPoint(contact->distance), contact->normal,
                                      contact->distance, Handle<Collider>(collider)});
        }
    }
    // The sort must be stable: colliders arrive in scene order, and that order settles ties for
    // Raycast.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const World& world, const Ray& ray, float maxDistance,
                                           LayerMask layerMask) {
    auto hits = RaycastAll(world, ray, maxDistance, layerMask);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask) {
    return Raycast(World::Current(), ray, maxDistance, layerMask);
}

}  // namespace engine
