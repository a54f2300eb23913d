#pragma once

#include <span>
#include <vector>

#include "engine/vec.h"

namespace engine {

// Triangles of a stroke, in the frame of its points.
struct LineMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// Builds a stroke through the points, flat in their frame's xy plane (z is carried along):
// a band of the given width along each segment, a round fan on the outer side of every
// join and a round cap at both ends, so the stroke is the set of points within half its
// width of the polyline. The width goes from startWidth to endWidth along the length.
// Points that repeat their predecessor are skipped; a lone point is a round dot.
void BuildLineMesh(std::span<const Vec3> points, float startWidth, float endWidth, LineMesh& out);

// The largest angle one fan triangle of a join or cap spans, in radians.
inline constexpr float kLineArcStep = 3.14159265358979323846f / 12.0f;

}  // namespace engine
