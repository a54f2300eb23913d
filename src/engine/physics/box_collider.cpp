#include "engine/physics/box_collider.h"

#include <cmath>
#include <limits>

#include "engine/physics/vector_math.h"
#include "engine/scene_object.h"

namespace engine {
namespace {

float Axis(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vec3 UnitAxis(int axis, float sign) {
    Vec3 v;
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = sign;
    return v;
}

}  // namespace

std::optional<RayContact> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    // Work in the box's own frame. The direction is carried over without renormalizing, so
    // the ray parameter stays a world distance even under scaling.
    const Mat4 toWorld = gameObject().localToWorld();
    const Mat4 toLocal = toWorld.InverseAffine();
    const Vec3 origin = toLocal.TransformPoint(ray.origin) - center;
    const Vec3 direction = toLocal.TransformVector(ray.direction);
    const Vec3 half = Vec3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)} * 0.5f;

    float enter = 0;
    float exit = maxDistance;
    int enterAxis = -1;
    float enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = Axis(origin, axis);
        const float d = Axis(direction, axis);
        const float h = Axis(half, axis);
        if (std::fabs(d) < 1e-12f) {
            if (o < -h || o > h)
                return std::nullopt;
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        float sign = -1;  // entering through the face on the negative side
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        if (enter > exit)
            return std::nullopt;
    }
    RayContact contact;
    contact.distance = enter;
    // A ray that starts inside the box reports its own origin, facing back along the ray.
    const Vec3 localNormal = enterAxis < 0 ? Vec3{} : UnitAxis(enterAxis, enterSign);
    // Normals go to world space through the inverse transpose.
    const Vec3 n{toLocal.at(0, 0) * localNormal.x + toLocal.at(1, 0) * localNormal.y +
                     toLocal.at(2, 0) * localNormal.z,
                 toLocal.at(0, 1) * localNormal.x + toLocal.at(1, 1) * localNormal.y +
                     toLocal.at(2, 1) * localNormal.z,
                 toLocal.at(0, 2) * localNormal.x + toLocal.at(1, 2) * localNormal.y +
                     toLocal.at(2, 2) * localNormal.z};
    contact.normal = NormalizedOr(n, ray.direction * -1.0f);
    return contact;
}

}  // namespace engine
