#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "engine/render/line_mesh.h"

using engine::LineMesh;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979323846f;

float Cross2(Vec3 o, Vec3 a, Vec3 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const float d1 = Cross2(a, b, p), d2 = Cross2(b, c, p), d3 = Cross2(c, a, p);
    const float eps = 1e-7f;
    const bool hasNeg = d1 < -eps || d2 < -eps || d3 < -eps;
    const bool hasPos = d1 > eps || d2 > eps || d3 > eps;
    return !(hasNeg && hasPos);
}

bool Covered(const LineMesh& mesh, Vec3 p) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto v = [&](std::size_t k) {
            return mesh.vertices[static_cast<std::size_t>(mesh.indices[i + k])];
        };
        if (InTriangle(p, v(0), v(1), v(2)))
            return true;
    }
    return false;
}

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float t = std::clamp(Dot(p - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
    return (p - (a + ab * t)).Length();
}

float DistanceToPolyline(Vec3 p, const std::vector<Vec3>& points) {
    float best = (p - points.front()).Length();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        best = std::min(best, DistanceToSegment(p, points[i], points[i + 1]));
    return best;
}

// A corner at the origin: in along +x, out at `turnDegrees` to the left (negative: right).
std::vector<Vec3> Corner(float turnDegrees) {
    const float a = turnDegrees * kPi / 180.0f;
    return {{-2, 0, 0}, {0, 0, 0}, {2 * std::cos(a), 2 * std::sin(a), 0}};
}

struct CornerCase {
    const char* name;
    float turnDegrees;
};

void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.name;
}

class LineMeshCorner : public testing::TestWithParam<CornerCase> {};

// Every point within half the width of the polyline is covered, and nothing much beyond:
// a mitred or bevelled join would fail one side or the other at a sharp corner.
TEST_P(LineMeshCorner, CoversExactlyTheRoundNeighbourhoodOfTheCorner) {
    const std::vector<Vec3> points = Corner(GetParam().turnDegrees);
    const float width = 0.4f, half = width / 2;
    LineMesh mesh;
    engine::BuildLineMesh(points, width, width, mesh);
    int checked = 0;
    for (int ring = 1; ring <= 12; ++ring) {
        const float radius = half * 1.3f * static_cast<float>(ring) / 12.0f;
        for (int step = 0; step < 72; ++step) {
            const float a = 2 * kPi * static_cast<float>(step) / 72.0f;
            const Vec3 p{radius * std::cos(a), radius * std::sin(a), 0};
            const float d = DistanceToPolyline(p, points);
            SCOPED_TRACE(testing::Message() << "r " << radius << " angle " << a << " d " << d);
            if (d < half * 0.97f) {
                EXPECT_TRUE(Covered(mesh, p));
                ++checked;
            } else if (d > half * 1.03f) {
                EXPECT_FALSE(Covered(mesh, p));
            }
        }
    }
    EXPECT_GT(checked, 300);
}

INSTANTIATE_TEST_SUITE_P(Turns, LineMeshCorner,
                         testing::Values(CornerCase{"Gentle", 20}, CornerCase{"Right", 90},
                                         CornerCase{"SharpLeft", 150},
                                         CornerCase{"SharpRight", -160}, CornerCase{"UTurn", 180}),
                         [](const testing::TestParamInfo<CornerCase>& p) { return p.param.name; });

TEST(LineMesh, CapsReachHalfTheWidthPastEachEnd) {
    const std::vector<Vec3> points{{0, 0, 0}, {3, 0, 0}};
    LineMesh mesh;
    engine::BuildLineMesh(points, 0.2f, 0.2f, mesh);
    float lowest = 0, highest = 0;
    for (const Vec3& v : mesh.vertices) {
        lowest = std::min(lowest, v.x);
        highest = std::max(highest, v.x);
    }
    EXPECT_NEAR(lowest, -0.1f, 1e-5f);
    EXPECT_NEAR(highest, 3.1f, 1e-5f);
    EXPECT_TRUE(Covered(mesh, {-0.097f, 0, 0}));
    EXPECT_TRUE(Covered(mesh, {3.097f, 0, 0}));
    EXPECT_FALSE(Covered(mesh, {-0.105f, 0, 0}));
    EXPECT_FALSE(Covered(mesh, {3.105f, 0, 0}));
    // Round, not square: the cap's corner region stays empty.
    EXPECT_FALSE(Covered(mesh, {3.08f, 0.08f, 0}));
}

TEST(LineMesh, StraightStrokeHasNoJoinFansAndWidthRunsFromStartToEnd) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    LineMesh mesh;
    engine::BuildLineMesh(points, 0.4f, 0.2f, mesh);
    // Two per band; a cap fans out from one of its own corners.
    const int capTriangles = static_cast<int>(std::ceil(kPi / engine::kLineArcStep)) - 1;
    EXPECT_EQ(mesh.triangleCount(), 3 * 2 + 2 * capTriangles);
    float startHalf = 0, endHalf = 0;
    for (const Vec3& v : mesh.vertices) {
        if (v.x <= 0)
            startHalf = std::max(startHalf, std::fabs(v.y));
        if (v.x >= 4)
            endHalf = std::max(endHalf, std::fabs(v.y));
    }
    EXPECT_NEAR(startHalf, 0.2f, 1e-5f);
    EXPECT_NEAR(endHalf, 0.1f, 1e-5f);
    EXPECT_TRUE(Covered(mesh, {2, 0.14f, 0}));  // half width 0.15 at mid length
    EXPECT_FALSE(Covered(mesh, {2, 0.16f, 0}));
}

TEST(LineMesh, RepeatedPointsAreSkippedAndALonePointIsADot) {
    LineMesh mesh;
    const std::vector<Vec3> same{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
    engine::BuildLineMesh(same, 0.2f, 0.2f, mesh);
    ASSERT_GT(mesh.triangleCount(), 0);
    EXPECT_TRUE(Covered(mesh, {1.095f, 1, 0}));
    EXPECT_TRUE(Covered(mesh, {1, 0.905f, 0}));
    EXPECT_FALSE(Covered(mesh, {1.11f, 1, 0}));

    const std::vector<Vec3> repeats{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    engine::BuildLineMesh(repeats, 0.2f, 0.2f, mesh);
    for (const Vec3& v : mesh.vertices)
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_TRUE(Covered(mesh, {1.09f, -0.03f, 0}));  // the outer side of the bend

    engine::BuildLineMesh(std::vector<Vec3>{}, 0.2f, 0.2f, mesh);
    EXPECT_EQ(mesh.triangleCount(), 0);
}

TEST(LineMesh, KeepsThePointsDepth) {
    const std::vector<Vec3> points{{0, 0, 2}, {1, 0, 2}, {1, 1, 2}};
    LineMesh mesh;
    engine::BuildLineMesh(points, 0.1f, 0.1f, mesh);
    for (const Vec3& v : mesh.vertices)
        EXPECT_FLOAT_EQ(v.z, 2);
}

}  // namespace

namespace {

// Strokes of the kinds a hand draws, in icon pixels: runs along the grid, wobbles, sharp
// turns and turns too small to see, with repeated points.
struct StrokeCase {
    const char* name;
    std::vector<Vec3> points;
};

void PrintTo(const StrokeCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Vec3> Walk(float startAngle, float step, float turn, float wobble, int count) {
    std::vector<Vec3> points;
    Vec3 p{-40, 10, 0};
    float angle = startAngle;
    for (int i = 0; i < count; ++i) {
        points.push_back(p);
        if (i % 7 == 3)
            points.push_back(p);  // a tick without a move
        angle += turn + wobble * std::sin(static_cast<float>(i) * 1.3f);
        p = p + Vec3{step * std::cos(angle), step * std::sin(angle), 0};
    }
    return points;
}

const StrokeCase kStrokes[] = {
    {"GridSteps",
     {{0, 0, 0}, {8, 0, 0}, {16, 0, 0}, {16, 8, 0}, {8, 8, 0}, {8, 16, 0}, {24, 16, 0}}},
    {"Wobble", Walk(0.3f, 6, 0.05f, 0.2f, 60)},
    {"SharpTurns", Walk(1.0f, 9, 2.4f, 0.3f, 30)},
    {"TinyTurns", Walk(-0.7f, 2, 0.001f, 0.0005f, 80)},
    {"Diagonals", Walk(kPi / 4, 7, kPi / 2, 0, 20)},
};

class LineMeshStroke : public testing::TestWithParam<StrokeCase> {};

// A point costs what is new: the mesh before the end's replaceable part stays as it is,
// that part is small whatever the length, and the grown mesh is the one built whole.
TEST_P(LineMeshStroke, GrowingPointByPointKeepsWhatIsFixedAndEndsAsTheWholeBuild) {
    const std::vector<Vec3>& points = GetParam().points;
    const float half = 2.5f;
    engine::LineMeshBuilder builder;
    for (const Vec3& p : points) {
        const std::size_t fixedVertices = builder.fixedVertices();
        const std::size_t fixedIndices = builder.fixedIndices();
        const LineMesh before = builder.mesh();
        builder.Add(p, half);
        const LineMesh& after = builder.mesh();
        ASSERT_GE(after.vertices.size(), fixedVertices);
        ASSERT_GE(after.indices.size(), fixedIndices);
        EXPECT_TRUE(std::equal(before.vertices.begin(), before.vertices.begin() + fixedVertices,
                               after.vertices.begin()));
        EXPECT_TRUE(std::equal(before.indices.begin(), before.indices.begin() + fixedIndices,
                               after.indices.begin()));
        EXPECT_LE(after.vertices.size() - fixedVertices, 40u);
        EXPECT_LE(after.indices.size() - fixedIndices, 3u * 40u);
    }
    LineMesh whole;
    engine::BuildLineMesh(points, 2 * half, 2 * half, whole);
    EXPECT_EQ(builder.mesh().vertices, whole.vertices);
    EXPECT_EQ(builder.mesh().indices, whole.indices);
}

// The software rasterizer draws two triangles in a row that share an edge as one rectangle
// when they line up with the pixel grid, rounded its own way: a crack beside its neighbours.
// So no two triangles in a row share an edge, and corners are shared by index.
TEST_P(LineMeshStroke, NoTwoTrianglesInARowShareAnEdge) {
    LineMesh mesh;
    engine::BuildLineMesh(GetParam().points, 5, 5, mesh);
    ASSERT_GT(mesh.triangleCount(), 2);
    for (std::size_t t = 3; t + 2 < mesh.indices.size(); t += 3) {
        int shared = 0;
        for (std::size_t i = t - 3; i < t; ++i) {
            for (std::size_t j = t; j < t + 3; ++j)
                shared += mesh.indices[i] == mesh.indices[j] ? 1 : 0;
        }
        EXPECT_LE(shared, 1) << "triangles " << t / 3 - 1 << " and " << t / 3;
    }
    // Shared corners: far fewer vertices than three per triangle.
    EXPECT_LT(mesh.vertices.size(), mesh.indices.size() / 2);
}

// Triangles as their corners' coordinates, in list order.
std::vector<std::array<Vec3, 3>> Corners(const std::vector<Vec3>& vertices,
                                         std::span<const int> indices) {
    std::vector<std::array<Vec3, 3>> out;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        out.push_back({vertices[static_cast<std::size_t>(indices[t])],
                       vertices[static_cast<std::size_t>(indices[t + 1])],
                       vertices[static_cast<std::size_t>(indices[t + 2])]});
    }
    return out;
}

// A stroke kept in a picture hands out its fixed triangles and forgets them after every
// point: what it handed out, then its end, are the triangles of the whole build in their
// order, and it holds no more than its end meanwhile.
TEST_P(LineMeshStroke, DroppingWhatIsFixedHandsOutTheWholeBuildAndKeepsOnlyTheEnd) {
    const std::vector<Vec3>& points = GetParam().points;
    const float half = 2.5f;
    engine::LineMeshBuilder builder;
    std::vector<std::array<Vec3, 3>> handedOut;
    for (const Vec3& p : points) {
        builder.Add(p, half);
        const LineMesh& m = builder.mesh();
        const auto fixed =
            Corners(m.vertices, std::span<const int>(m.indices).first(builder.fixedIndices()));
        handedOut.insert(handedOut.end(), fixed.begin(), fixed.end());
        builder.DropFixed();
        EXPECT_EQ(builder.fixedIndices(), 0u);
        EXPECT_LE(builder.mesh().vertices.size(), 40u);
        for (int i : builder.mesh().indices)
            ASSERT_LT(static_cast<std::size_t>(i), builder.mesh().vertices.size());
    }
    const auto end = Corners(builder.mesh().vertices, builder.mesh().indices);
    handedOut.insert(handedOut.end(), end.begin(), end.end());
    LineMesh whole;
    engine::BuildLineMesh(points, 2 * half, 2 * half, whole);
    EXPECT_EQ(handedOut, Corners(whole.vertices, whole.indices));
}

INSTANTIATE_TEST_SUITE_P(HandDrawn, LineMeshStroke, testing::ValuesIn(kStrokes),
                         [](const testing::TestParamInfo<StrokeCase>& p) { return p.param.name; });

TEST(LineMesh, PointsThatAreNotNumbersAreLeftOut) {
    const float nan = std::nanf("");
    const std::vector<Vec3> points{{0, 0, 0}, {nan, 1, 0}, {1, 0, 0}, {2, INFINITY, 0}};
    LineMesh mesh, clean;
    engine::BuildLineMesh(points, 0.2f, 0.2f, mesh);
    engine::BuildLineMesh(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}, 0.2f, 0.2f, clean);
    EXPECT_EQ(mesh.vertices, clean.vertices);
    EXPECT_EQ(mesh.indices, clean.indices);
}

}  // namespace
