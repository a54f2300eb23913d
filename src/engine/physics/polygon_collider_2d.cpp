/*
 * Stores closed 2-D paths and tests points against them. A world point is taken into the object's
 * frame, shifted by the offset and then checked against each path, with the results combined by
 * parity. Edges are tested with a small tolerance before crossings are counted, and a hit on an
 * edge settles the answer at once.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene_object.h"

namespace engine {
namespace {

// Even-odd crossing test of a closed path; points on an edge count as inside, so that
// two shapes sharing an edge leave no gap between them.
bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
    // The cross product is the point's distance from the line times the segment's length, so the
    // limit below grows with the segment.
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float scale = std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
    if (std::fabs(cross) > 1e-5f * (scale + 1))
        return false;
    // A zero cross product holds along the whole line, so the box limits it to the segment: (3, 3)
    // is in line with (0, 0) to (2, 2) but beyond its end.
    return p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f &&
           p.y >= std::min(a.y, b.y) - 1e-6f && p.y <= std::max(a.y, b.y) + 1e-6f;
}

// Counts the edges crossed by a line from p towards +x; an odd count means inside. For p = (1, 1)
// in a square from 0 to 2, only the side at x = 2 is crossed. The caller must pass onEdge as
// false, since it is only ever set here.
bool InsidePath(const std::vector<Vec2>& path, Vec2 p, bool& onEdge) {
    bool inside = false;
    const std::size_t n = path.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = path[i];
        const Vec2 b = path[j];
        if (OnSegment(p, a, b)) {
            onEdge = true;
            return true;
        }
        // One strict comparison per end counts a corner level with p once when the path passes
        // through it, and skips horizontal edges, so the division never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

}  // namespace

void PolygonCollider2D::SetPathCount(int count) {
    paths_.resize(static_cast<std::size_t>(std::max(0, count)));
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount())
        throw std::out_of_range("polygon collider has no path " + std::to_string(index) + " (" +
                                std::to_string(pathCount()) + " paths)");
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0)
        throw std::out_of_range("polygon collider path index " + std::to_string(index));
    if (index >= pathCount())
        SetPathCount(index + 1);
    paths_[static_cast<std::size_t>(index)] = std::move(points);
}

bool PolygonCollider2D::ContainsLocal(Vec2 localPoint) const {
    // Paths are stored without the offset, so it is taken off the point instead of added to each
    // corner.
    const Vec2 p = localPoint - offset;
    bool inside = false;
    for (const auto& path : paths_) {
        if (path.size() < 3)
            continue;  // a point or a segment encloses nothing
        bool onEdge = false;
        const bool in = InsidePath(path, p, onEdge);
        // An edge overrides parity, so a hole's rim still counts as inside. With a hole from 4 to
        // 6 in a square from 0 to 10, (5, 5) toggles twice and is outside, but (4, 5) is inside.
        if (onEdge)
            return true;
        if (in)
            inside = !inside;
    }
    return inside;
}

bool PolygonCollider2D::OverlapPoint(Vec2 worldPoint) const {
    const Mat4 toLocal = gameObject().worldToLocal();
    const Vec3 local = toLocal.TransformPoint({worldPoint.x, worldPoint.y, 0});
    return ContainsLocal({local.x, local.y});
}

}  // namespace engine
