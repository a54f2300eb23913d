#include "engine/render/line_mesh.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

bool Finite(Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

int LineMeshBuilder::Vertex(const Point& p, Dir dir) {
    mesh_.vertices.push_back(
        {p.position.x + dir.x * p.halfWidth, p.position.y + dir.y * p.halfWidth, p.position.z});
    return static_cast<int>(mesh_.vertices.size()) - 1;
}

void LineMeshBuilder::Triangle(int a, int b, int c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

std::vector<int> LineMeshBuilder::Arc(const Point& p, int first, Dir from, float sweep, int last) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kLineArcStep)));
    std::vector<int> arc{first};
    for (int i = 1; i < steps; ++i) {
        const float angle = sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float c = std::cos(angle), s = std::sin(angle);
        arc.push_back(Vertex(p, {from.x * c - from.y * s, from.x * s + from.y * c}));
    }
    // The ends are the neighbouring bands' own corners, so the fan meets them edge for edge.
    arc.push_back(last);
    return arc;
}

void LineMeshBuilder::Fan(int centre, const std::vector<int>& arc, int parity) {
    // One parity at a time: a fan goes into the list as its odd triangles and, apart from
    // them, its even ones, so no two neighbours in the list share an edge. The centre is a
    // corner on the circle round the point, like the whole arc (one of its own ends for a cap
    // or dot, the last band's inner corner for a join), so the fan stays inside the stroke
    // and covers the round part the band ends leave open.
    for (std::size_t j = 1; j < arc.size(); ++j) {
        if (static_cast<int>(j % 2) != parity || arc[j - 1] == centre || arc[j] == centre)
            continue;
        Triangle(centre, arc[j - 1], arc[j]);
    }
}

void LineMeshBuilder::Clear() {
    mesh_.Clear();
    points_ = 0;
    tailVertex_ = 0;
    tailIndex_ = 0;
}

void LineMeshBuilder::Add(Vec3 point, float halfWidth) {
    if (!Finite(point) || !std::isfinite(halfWidth))
        return;
    const Point p{point, std::fabs(halfWidth)};
    if (points_ == 0) {
        Dot(p);
        last_ = p;
        points_ = 1;
        return;
    }
    const float dx = point.x - last_.position.x, dy = point.y - last_.position.y;
    if (dx * dx + dy * dy < 1e-12f)
        return;
    const float length = std::sqrt(dx * dx + dy * dy);
    const Dir dir{dx / length, dy / length};
    mesh_.vertices.resize(tailVertex_);
    mesh_.indices.resize(tailIndex_);
    if (points_ == 1)
        FirstSegment(p, dir);
    else
        NextSegment(p, dir);
    ++points_;
}

void LineMeshBuilder::Dot(const Point& p) {
    tailVertex_ = mesh_.vertices.size();
    tailIndex_ = mesh_.indices.size();
    const Dir east{1, 0};
    const int first = Vertex(p, east);
    const std::vector<int> ring = Arc(p, first, east, 2 * kPi, first);
    Fan(first, ring, 1);
    Fan(first, ring, 0);
}

void LineMeshBuilder::FirstSegment(const Point& p, Dir dir) {
    const Dir left{-dir.y, dir.x}, right{dir.y, -dir.x};
    startLeft_ = Vertex(last_, left);
    startRight_ = Vertex(last_, right);
    // Start cap: from the left side round the back to the right side.
    const std::vector<int> cap = Arc(last_, startLeft_, left, kPi, startRight_);
    Fan(startRight_, cap, 1);
    Fan(startRight_, cap, 0);
    endLeft_ = Vertex(p, left);
    endRight_ = Vertex(p, right);
    Triangle(startLeft_, endLeft_, endRight_);
    direction_ = dir;
    last_ = p;
    Tail();
}

void LineMeshBuilder::NextSegment(const Point& p, Dir dir) {
    const Point& join = last_;
    const Dir inLeft{-direction_.y, direction_.x}, inRight{direction_.y, -direction_.x};
    const Dir outLeft{-dir.y, dir.x}, outRight{dir.y, -dir.x};
    // The turn from the last direction to this one; the fan fills the gap the two bands
    // leave on the outer side of the bend. Even a tiny turn gets its sliver, so the bands
    // never meet edge against slightly different edge.
    const float cross = direction_.x * dir.y - direction_.y * dir.x;
    const float dot = direction_.x * dir.x + direction_.y * dir.y;
    const float turn = std::atan2(cross, dot);
    int left = endLeft_, right = endRight_, centre = -1;
    std::vector<int> fan;
    if (turn > 0) {
        left = Vertex(join, outLeft);
        right = Vertex(join, outRight);
        fan = Arc(join, endRight_, inRight, turn, right);
        centre = endLeft_;
    } else if (turn < 0) {
        left = Vertex(join, outLeft);
        right = Vertex(join, outRight);
        fan = Arc(join, endLeft_, inLeft, turn, left);
        centre = endRight_;
    }
    const int nextLeft = Vertex(p, outLeft), nextRight = Vertex(p, outRight);
    if (centre >= 0)
        Fan(centre, fan, 0);
    Triangle(left, nextLeft, nextRight);
    if (centre >= 0)
        Fan(centre, fan, 1);
    // The last band's second half, held back until now to keep it apart from its first.
    Triangle(startLeft_, endRight_, startRight_);
    startLeft_ = left;
    startRight_ = right;
    endLeft_ = nextLeft;
    endRight_ = nextRight;
    direction_ = dir;
    last_ = p;
    Tail();
}

void LineMeshBuilder::Tail() {
    tailVertex_ = mesh_.vertices.size();
    tailIndex_ = mesh_.indices.size();
    const Dir right{direction_.y, -direction_.x};
    // End cap: from the right side round the front to the left side.
    const std::vector<int> cap = Arc(last_, endRight_, right, kPi, endLeft_);
    // The last band's second half goes between the cap's halves, away from its first half;
    // the next point takes it out with the cap and puts it back among its own triangles.
    Fan(endLeft_, cap, 0);
    Triangle(startLeft_, endRight_, startRight_);
    Fan(endLeft_, cap, 1);
}

std::size_t LineMeshBuilder::DropFixed() {
    // The next segment starts from the last band's corners; the tail uses some of them too.
    std::size_t keep = tailVertex_;
    if (points_ >= 2) {
        for (int corner : {startLeft_, startRight_, endLeft_, endRight_})
            keep = std::min(keep, static_cast<std::size_t>(corner));
    }
    for (std::size_t i = tailIndex_; i < mesh_.indices.size(); ++i)
        keep = std::min(keep, static_cast<std::size_t>(mesh_.indices[i]));
    mesh_.vertices.erase(mesh_.vertices.begin(),
                         mesh_.vertices.begin() + static_cast<std::ptrdiff_t>(keep));
    mesh_.indices.erase(mesh_.indices.begin(),
                        mesh_.indices.begin() + static_cast<std::ptrdiff_t>(tailIndex_));
    const int shift = static_cast<int>(keep);
    for (int& i : mesh_.indices)
        i -= shift;
    if (points_ >= 2) {
        for (int* corner : {&startLeft_, &startRight_, &endLeft_, &endRight_})
            *corner -= shift;
    }
    tailVertex_ -= keep;
    tailIndex_ = 0;
    // A stroke built whole and then dropped would otherwise keep its whole size reserved.
    const auto trim = [](auto& v) {
        if (v.capacity() > 2 * v.size() + 256)
            v.shrink_to_fit();
    };
    trim(mesh_.vertices);
    trim(mesh_.indices);
    return keep;
}

void LineMeshBuilder::Build(std::span<const Vec3> points, float startWidth, float endWidth) {
    Clear();
    // The length runs over the points that are numbers; the others are left out.
    std::vector<Vec3> kept;
    kept.reserve(points.size());
    std::copy_if(points.begin(), points.end(), std::back_inserter(kept), Finite);
    std::vector<float> along(kept.size(), 0.0f);
    for (std::size_t i = 1; i < kept.size(); ++i)
        along[i] = along[i - 1] + (kept[i] - kept[i - 1]).Length();
    const float total = kept.empty() ? 0.0f : along.back();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const float t = total > 0 ? along[i] / total : 0.0f;
        Add(kept[i], (startWidth + (endWidth - startWidth) * t) * 0.5f);
    }
}

void BuildLineMesh(std::span<const Vec3> points, float startWidth, float endWidth, LineMesh& out) {
    LineMeshBuilder builder;
    builder.Build(points, startWidth, endWidth);
    out = builder.mesh();
}

}  // namespace engine
