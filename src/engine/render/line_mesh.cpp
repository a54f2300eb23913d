#include "engine/render/line_mesh.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

struct Point2 {
    float x = 0;
    float y = 0;
};

Point2 Rotate(Point2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct StrokePoint {
    Vec3 position;
    float halfWidth = 0;
};

class Builder {
  public:
    explicit Builder(LineMesh& out) : out_(out) {}

    int Vertex(Vec3 p) {
        out_.vertices.push_back(p);
        return static_cast<int>(out_.vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { out_.indices.insert(out_.indices.end(), {a, b, c}); }

    // A fan around the centre from direction `from` turned by `sweep` radians to `to`. The
    // ends are placed from `from` and `to` themselves, so they meet the neighbouring bands
    // corner for corner and the rasterizer leaves no crack between them.
    void Fan(const StrokePoint& centre, Point2 from, float sweep, Point2 to) {
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kLineArcStep)));
        const int middle = Vertex(centre.position);
        int previous = Vertex(Offset(centre, from));
        for (int i = 1; i <= steps; ++i) {
            const Point2 dir =
                i == steps
                    ? to
                    : Rotate(from, sweep * static_cast<float>(i) / static_cast<float>(steps));
            const int next = Vertex(Offset(centre, dir));
            Triangle(middle, previous, next);
            previous = next;
        }
    }

    // The band split along its centre line, so that the fans at its ends share whole edges
    // with it instead of meeting it half way along an edge.
    void Band(const StrokePoint& a, const StrokePoint& b, Point2 normal) {
        const Point2 back{-normal.x, -normal.y};
        const int a0 = Vertex(Offset(a, normal));
        const int b0 = Vertex(Offset(b, normal));
        const int bc = Vertex(b.position);
        const int ac = Vertex(a.position);
        const int b1 = Vertex(Offset(b, back));
        const int a1 = Vertex(Offset(a, back));
        Triangle(a0, b0, bc);
        Triangle(a0, bc, ac);
        Triangle(ac, bc, b1);
        Triangle(ac, b1, a1);
    }

  private:
    static Vec3 Offset(const StrokePoint& p, Point2 dir) {
        return {p.position.x + dir.x * p.halfWidth, p.position.y + dir.y * p.halfWidth,
                p.position.z};
    }

    LineMesh& out_;
};

// The distinct points of the stroke with their half widths by length along it.
std::vector<StrokePoint> Distinct(std::span<const Vec3> points, float startWidth, float endWidth) {
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + (points[i] - points[i - 1]).Length();
    const float total = points.empty() ? 0.0f : along.back();
    std::vector<StrokePoint> out;
    out.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!out.empty()) {
            const Vec3 d = points[i] - out.back().position;
            if (d.x * d.x + d.y * d.y < 1e-12f)
                continue;
        }
        const float t = total > 0 ? along[i] / total : 0.0f;
        const float width = startWidth + (endWidth - startWidth) * t;
        out.push_back({points[i], std::fabs(width) * 0.5f});
    }
    return out;
}

Point2 Direction(const StrokePoint& a, const StrokePoint& b) {
    const float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    return {dx / length, dy / length};
}

Point2 LeftNormal(Point2 d) {
    return {-d.y, d.x};
}

}  // namespace

void BuildLineMesh(std::span<const Vec3> points, float startWidth, float endWidth, LineMesh& out) {
    out.Clear();
    const std::vector<StrokePoint> stroke = Distinct(points, startWidth, endWidth);
    if (stroke.empty())
        return;
    Builder build(out);
    if (stroke.size() == 1) {
        build.Fan(stroke[0], {1, 0}, 2 * kPi, {1, 0});
        return;
    }
    out.vertices.reserve(stroke.size() * 12);
    out.indices.reserve(stroke.size() * 24);
    auto negate = [](Point2 v) { return Point2{-v.x, -v.y}; };
    Point2 previous = Direction(stroke[0], stroke[1]);
    // Start cap: from the left side round the back to the right side.
    build.Fan(stroke[0], LeftNormal(previous), kPi, negate(LeftNormal(previous)));
    for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
        const Point2 dir = Direction(stroke[i], stroke[i + 1]);
        if (i > 0) {
            // Join: the turn from the last direction to this one; the fan fills the gap the
            // two bands leave on the outer side of the bend. Even a tiny turn gets its
            // sliver, so the bands never meet edge against slightly different edge.
            const float cross = previous.x * dir.y - previous.y * dir.x;
            const float dot = previous.x * dir.x + previous.y * dir.y;
            const float turn = std::atan2(cross, dot);
            if (turn != 0) {
                const Point2 inLeft = LeftNormal(previous);
                const Point2 outLeft = LeftNormal(dir);
                if (turn > 0)
                    build.Fan(stroke[i], negate(inLeft), turn, negate(outLeft));
                else
                    build.Fan(stroke[i], inLeft, turn, outLeft);
            }
        }
        build.Band(stroke[i], stroke[i + 1], LeftNormal(dir));
        previous = dir;
    }
    // End cap: from the right side round the front to the left side.
    const Point2 left = LeftNormal(previous);
    build.Fan(stroke.back(), negate(left), kPi, left);
}

}  // namespace engine
