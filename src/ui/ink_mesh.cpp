/*
 * Appends coloured triangles to a mesh that the caller owns: a quad for a segment, an eight-sided
 * fan for a dot. Each shape takes the vertex count before its own points as the base of its
 * indices, so calls can follow one another on the same mesh. Positions and colors must grow in
 * step, one colour for each point. InkStrokes combines the two shapes, with a dot on every point
 * and a segment back to the point before it.
 */
#include "ui/ink_mesh.h"

#include <cmath>

namespace {

constexpr int kJoinSides = 8;

}  // namespace

void InkSegment(engine::UiMesh& mesh, engine::Vec2 a, engine::Vec2 b, float width,
                engine::Color color) {
    const engine::Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Guards the divisions below: points that coincide give no direction. In InkStrokes such a
    // spot still shows through its dots.
    if (length < 1e-4f)
        return;
    // The perpendicular of d, half a width long: d = (10, 0) with width 4 gives (0, 2), so the
    // quad reaches 2 units to either side.
    const engine::Vec2 n{-d.y / length * width * 0.5f, d.x / length * width * 0.5f};
    const int first = static_cast<int>(mesh.positions.size());
    for (const engine::Vec2 p : {a + n, a - n, b - n, b + n}) {
        mesh.positions.push_back(p);
        mesh.colors.push_back(color);
    }
    for (const int i : {0, 1, 2, 0, 2, 3})
        mesh.indices.push_back(first + i);
}

void InkDot(engine::UiMesh& mesh, engine::Vec2 at, float width, engine::Color color) {
    const int centre = static_cast<int>(mesh.positions.size());
    mesh.positions.push_back(at);
    mesh.colors.push_back(color);
    for (int k = 0; k < kJoinSides; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / kJoinSides;
        mesh.positions.push_back(
            {at.x + std::cos(angle) * width * 0.5f, at.y + std::sin(angle) * width * 0.5f});
        mesh.colors.push_back(color);
    }
    for (int k = 0; k < kJoinSides; ++k) {
        mesh.indices.push_back(centre);
        mesh.indices.push_back(centre + 1 + k);
        // The modulo closes the fan: for k = 7 the last corner is centre + 1 + 0, the first rim
        // point again.
        mesh.indices.push_back(centre + 1 + (k + 1) % kJoinSides);
    }
}

void InkStrokes(engine::UiMesh& mesh, const std::vector<std::vector<engine::Vec2>>& strokes,
                float scale, float width, engine::Color color) {
    for (const auto& stroke : strokes) {
        for (std::size_t k = 0; k < stroke.size(); ++k) {
            const engine::Vec2 p = stroke[k] * scale;
            InkDot(mesh, p, width, color);
            if (k > 0)
                InkSegment(mesh, stroke[k - 1] * scale, p, width, color);
        }
    }
}
