#pragma once

#include <cstddef>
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

// Builds a stroke point by point, flat in its frame's xy plane (z is carried along): a band
// along each segment, a round fan on the outer side of every join and a round cap at both
// ends, so the stroke is the set of points within half its width of the polyline. A point
// that repeats its predecessor adds nothing; a lone point is a round dot.
//
// Adding a point replaces only the cap at the end, so it costs the same at the three
// thousandth point as at the third; everything before fixedVertices() and fixedIndices()
// stays as it is.
//
// Triangles that meet edge to edge share both corners of the edge by index, and no corner
// lies partway along another triangle's edge, so the rasterizer leaves no pixel between
// them; elsewhere they overlap. Two triangles in a row in the list never share an edge: the
// software rasterizer takes such a pair for a rectangle when it lines up with the pixel grid,
// and its rectangles round differently from its triangles (the hairline cracks).
class LineMeshBuilder {
  public:
    void Clear();
    // Adds a point with the stroke's half width at it. A point that is not a finite number
    // is left out.
    void Add(Vec3 point, float halfWidth);
    // Starts again with these points; the width goes from startWidth to endWidth along the
    // length.
    void Build(std::span<const Vec3> points, float startWidth, float endWidth);

    const LineMesh& mesh() const { return mesh_; }
    int pointCount() const { return points_; }
    std::size_t fixedVertices() const { return tailVertex_; }
    std::size_t fixedIndices() const { return tailIndex_; }
    // Forgets the fixed triangles (whoever needed them took them) and the corners that no
    // triangle to come can use; what stays is numbered from 0 again, and the stroke goes on
    // growing as before. Returns how many corners went from the front. A long stroke drawn
    // into a kept picture then holds only its end.
    std::size_t DropFixed();

  private:
    struct Point {
        Vec3 position;
        float halfWidth = 0;
    };
    // A direction in the stroke's plane.
    struct Dir {
        float x = 0;
        float y = 0;
    };

    int Vertex(const Point& p, Dir dir);
    void Triangle(int a, int b, int c);
    // The corners from `first` (in direction `from` of `p`) round `p` by `sweep` radians to
    // `last`; the corners in between are new.
    std::vector<int> Arc(const Point& p, int first, Dir from, float sweep, int last);
    // The fan from corner `centre` over an arc, the triangles of one parity of their place
    // along it (1 = the first one's).
    void Fan(int centre, const std::vector<int>& arc, int parity);
    void Dot(const Point& p);
    void FirstSegment(const Point& p, Dir dir);
    void NextSegment(const Point& p, Dir dir);
    // The replaceable end: the cap round the last point, with the last band's second half.
    void Tail();

    LineMesh mesh_;
    int points_ = 0;
    Point last_;
    Dir direction_;                                                    // of the last segment
    int startLeft_ = 0, startRight_ = 0, endLeft_ = 0, endRight_ = 0;  // its corners
    std::size_t tailVertex_ = 0;
    std::size_t tailIndex_ = 0;
};

// The whole stroke through the points at once. The width goes from startWidth to endWidth
// along the length.
void BuildLineMesh(std::span<const Vec3> points, float startWidth, float endWidth, LineMesh& out);

// The largest angle one fan triangle of a join or cap spans, in radians.
inline constexpr float kLineArcStep = 3.14159265358979323846f / 12.0f;

}  // namespace engine
