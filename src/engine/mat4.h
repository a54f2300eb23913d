#pragma once

#include <array>

#include "engine/vec.h"

namespace engine {

// Column-major 4x4 affine matrix: m[col * 4 + row].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    // Translation * rotation (Euler degrees, applied z, then x, then y) * scale.
    static Mat4 Trs(Vec3 position, Vec3 eulerDegrees, Vec3 scale);

    float& at(int row, int col) {
        return m[static_cast<std::size_t>(col) * 4 + static_cast<std::size_t>(row)];
    }
    float at(int row, int col) const {
        return m[static_cast<std::size_t>(col) * 4 + static_cast<std::size_t>(row)];
    }

    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformVector(Vec3 v) const;
    Vec3 Translation() const { return {at(0, 3), at(1, 3), at(2, 3)}; }
    // Inverse of an affine matrix; identity when it is singular.
    Mat4 InverseAffine() const;

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace engine
