#pragma once

#include <cmath>

#include "engine/mat4.h"
#include "engine/vec.h"

namespace engine {

inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Column `col` of the matrix's upper 3 x 3: for a transform, that axis of its frame in the
// parent's, scaled.
inline Vec3 Column(const Mat4& m, int col) {
    return {m.at(0, col), m.at(1, col), m.at(2, col)};
}

// The unit vector along v, or `fallback` when v is too short to have a direction.
inline Vec3 NormalizedOr(Vec3 v, Vec3 fallback) {
    const float length = v.Length();
    return length > 1e-8f ? v * (1.0f / length) : fallback;
}

}  // namespace engine
