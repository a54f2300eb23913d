/*
 * Builds, multiplies, applies and inverts affine transforms that act on column vectors. Trs makes
 * a matrix from position, angles and scale, and a product a * b applies b first, then a. The point
 * and vector transforms read only the top three rows, so the bottom row is taken to be 0 0 0 1.
 * InverseAffine uses Translation and TransformVector to undo such a matrix.
 */
#include "engine/mat4.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.at(row, k) * b.at(k, col);
            r.at(row, col) = sum;
        }
    }
    return r;
}

Mat4 Mat4::Trs(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    const float cx = std::cos(eulerDegrees.x * kDegToRad),
                sx = std::sin(eulerDegrees.x * kDegToRad);
    const float cy = std::cos(eulerDegrees.y * kDegToRad),
                sy = std::sin(eulerDegrees.y * kDegToRad);
    const float cz = std::cos(eulerDegrees.z * kDegToRad),
                sz = std::sin(eulerDegrees.z * kDegToRad);
    // R = Ry * Rx * Rz: z is applied first, then x, then y.
    const float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
    const float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
    const float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
    Mat4 t;
    // Scale multiplies whole columns, so it acts before the rotation, along the object's own axes.
    t.at(0, 0) = r00 * scale.x;
    t.at(0, 1) = r01 * scale.y;
    t.at(0, 2) = r02 * scale.z;
    t.at(1, 0) = r10 * scale.x;
    t.at(1, 1) = r11 * scale.y;
    t.at(1, 2) = r12 * scale.z;
    t.at(2, 0) = r20 * scale.x;
    t.at(2, 1) = r21 * scale.y;
    t.at(2, 2) = r22 * scale.z;
    t.at(0, 3) = position.x;
    t.at(1, 3) = position.y;
    t.at(2, 3) = position.z;
    return t;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column: directions turn and scale but do not shift, and their length
// is not normalized.
Vec3 Mat4::TransformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::InverseAffine() const {
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // Tiny scales count as singular too: 0.00005 on all three axes gives a determinant near
    // 1.25e-13, hence identity.
    if (std::fabs(det) < 1e-12f)
        return Identity();
    const float inv = 1.0f / det;
    Mat4 r;
    r.at(0, 0) = (e * i - f * h) * inv;
    r.at(0, 1) = (c * h - b * i) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = (f * g - d * i) * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = (c * d - a * f) * inv;
    r.at(2, 0) = (d * h - e * g) * inv;
    r.at(2, 1) = (b * g - a * h) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    const Vec3 t = Translation();
    // The offset must pass through the inverted 3x3 part before it is negated: with scale 2 and
    // position x = 6, the inverse holds 0.5 and -3.
    const Vec3 it = r.TransformVector(t);
    r.at(0, 3) = -it.x;
    r.at(1, 3) = -it.y;
    r.at(2, 3) = -it.z;
    return r;
}

}  // namespace engine
