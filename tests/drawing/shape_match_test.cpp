/*
 * Checks how a drawing is scored against an outline, in layers that build on each other. First
 * comes the squared distance from a point to a segment, then the two scores that compare such
 * distances with a tolerance of 40, then the per-point flags behind those scores, and last the
 * decision that turns two scores into pass or fail. Each table row carries a name that
 * SCOPED_TRACE prints, so a failure inside a loop says which row it came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "drawing/shape_match.h"

namespace {

using engine::Vec3;
using Points = std::vector<Vec3>;

// Turns each point list into the stroke type the matcher takes. Callers pass a named vector that
// outlives the result, so a stroke that merely views its points would stay valid; keep it so when
// adding a test.
std::vector<ShapeMatch::Stroke> Spans(const std::vector<Points>& strokes) {
    return {strokes.begin(), strokes.end()};
}

// Four corners with the first not repeated at the end, so the left edge exists only if the matcher
// closes the outline from (0,100) back to (0,0).
const Points kSquare{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};

struct MeasureCase {
    const char* name;
    Vec3 start, end, point;
    float expected;
};

// Expected values are squared distances. Beside the segment on at least one axis, the point is
// measured to the endless line: (-100,0) shares y = 0 with the segment and gets 0 although it is
// 100 units from the start. Otherwise the nearer end counts: (13,14) against the end (10,10) gives
// 9 + 16 = 25. On the diagonal, (0,10) lies on neither end but is beside it on both axes, and its
// squared distance to the line y = x is 50.
TEST(ShapeMatchMeasure, FollowsTheLineBesideTheSegmentAndTheNearerEndElsewhere) {
    const MeasureCase cases[] = {
        {"above the middle", {0, 0, 0}, {10, 0, 0}, {5, 3, 0}, 9},
        {"far along the line, beside on y", {0, 0, 0}, {10, 0, 0}, {-100, 0, 0}, 0},
        {"past the end, beside on y", {0, 0, 0}, {10, 0, 0}, {20, 5, 0}, 125},
        {"beside on neither axis", {0, 0, 0}, {10, 10, 0}, {13, 14, 0}, 25},
        {"reversed segment", {10, 0, 0}, {0, 0, 0}, {5, -4, 0}, 16},
        {"diagonal", {0, 0, 0}, {10, 10, 0}, {0, 10, 0}, 50},
        {"zero length: distance to its start", {3, 4, 0}, {3, 4, 0}, {3, 9, 0}, 25},
        {"zero length, point on it", {3, 4, 0}, {3, 4, 0}, {3, 4, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ShapeMatch::PointToLineSqrDis(c.start, c.end, c.point), c.expected, 1e-3);
    }
}

struct ScoreCase {
    const char* name;
    std::vector<Points> strokes;
    Points outline;
    int coverCount, coverTotal;
    int preciseCount, preciseTotal;
};

// Coverage counts outline points near the strokes, precision counts drawn points near the outline,
// so their totals differ. In the worked example a stroke at y = 10 is 10 units from the two lower
// corners and 90 from the upper ones: coverage 2 of 4, precision 2 of 2. In the row for strokes
// that are not joined, a segment from (50,-30) to (150,50) would pass about 8 units from (100,0)
// and raise coverage to 2; the nearest stroke end is about 58 away, so it stays 1.
TEST(ShapeMatchScores, CoverageAndPrecisionCountPointsWithinTheTolerance) {
    const ScoreCase cases[] = {
        {"the worked example", {{{0, 10, 0}, {100, 10, 0}}}, kSquare, 2, 4, 2, 2},
        {"single-point strokes cover nothing but lie on the outline",
         {{{0, 0, 0}}, {{100, 0, 0}}, {{50, 100, 0}}},
         kSquare,
         0,
         4,
         3,
         3},
        // The last outline point (0,100) closes back to (0,0): a point at x = 5 halfway up
        // lies only near that closing segment.
        {"the closing segment counts for precision",
         {{{5, 45, 0}, {5, 55, 0}}},
         kSquare,
         0,
         4,
         2,
         2},
        {"a point exactly at the tolerance counts",
         {{{0, 140, 0}, {100, 140, 0}}},
         kSquare,
         2,
         4,
         2,
         2},
        {"just past the tolerance does not",
         {{{20, 140.01f, 0}, {80, 140.01f, 0}}},
         kSquare,
         0,
         4,
         0,
         2},
        // Two strokes whose gap spans (100,0): no segment joins them across the corner. For
        // precision (150,100) lies on the top edge's line, which the measure follows.
        {"strokes are not joined",
         {{{0, -30, 0}, {50, -30, 0}}, {{150, 50, 0}, {150, 100, 0}}},
         kSquare,
         1,
         4,
         3,
         4},
        {"far away", {{{500, 500, 0}, {600, 600, 0}}}, kSquare, 0, 4, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto strokes = Spans(c.strokes);
        const auto cover = ShapeMatch::Coverage(strokes, c.outline, 40);
        EXPECT_EQ(cover.count, c.coverCount);
        EXPECT_EQ(cover.total, c.coverTotal);
        // The ratio is worked out again from the expected counts, so a value that does not belong
        // to its own count and total shows up here.
        EXPECT_FLOAT_EQ(cover.value,
                        static_cast<float>(c.coverCount) / static_cast<float>(c.coverTotal));
        const auto precise = ShapeMatch::Precision(strokes, c.outline, 40);
        EXPECT_EQ(precise.count, c.preciseCount);
        EXPECT_EQ(precise.total, c.preciseTotal);
        EXPECT_FLOAT_EQ(precise.value,
                        static_cast<float>(c.preciseCount) / static_cast<float>(c.preciseTotal));
    }
}

TEST(ShapeMatchScores, NothingToCountScoresZeroInsteadOfDividingByZero) {
    // One stroke without points, not an empty list of strokes: the precision total is 0 while a
    // stroke is still there to walk through. An unguarded 0/0 would be NaN, which does not equal 0
    // and would fail the check.
    const std::vector<Points> empty{{}};
    EXPECT_EQ(ShapeMatch::Precision(Spans(empty), kSquare, 40).value, 0);
    const std::vector<Points> stroke{{{0, 0, 0}, {10, 0, 0}}};
    EXPECT_EQ(ShapeMatch::Coverage(Spans(stroke), {}, 40).value, 0);
}

// The two flag lists have different lengths: `covered` follows the outline, `near` runs through
// the points of all strokes one after another, with no mark where a stroke ends.
struct FlagCase {
    const char* name;
    std::vector<Points> strokes;
    Points outline;
    std::vector<bool> covered;  // per outline point
    std::vector<bool> near;     // per drawn point
};

// The flags say which points counted: the scores are their counts, point for point.
TEST(ShapeMatchFlags, MarkTheCountedPointsAndTheScoresAreTheirCounts) {
    const FlagCase cases[] = {
        {"the worked example: the two lower corners",
         {{{0, 10, 0}, {100, 10, 0}}},
         kSquare,
         {true, true, false, false},
         {true, true}},
        {"near the closing segment only",
         {{{5, 45, 0}, {5, 55, 0}}},
         kSquare,
         {false, false, false, false},
         {true, true}},
        {"three strokes, drawn points in stroke order",
         {{{0, -30, 0}, {50, -30, 0}}, {{150, 50, 0}, {150, 100, 0}}, {{300, 300, 0}}},
         kSquare,
         {true, false, false, false},
         {true, true, false, true, false}},
        {"single points cover nothing",
         {{{0, 0, 0}}, {{500, 500, 0}}},
         kSquare,
         {false, false, false, false},
         {true, false}},
        {"no outline", {{{0, 0, 0}, {10, 0, 0}}}, {}, {}, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto strokes = Spans(c.strokes);
        const std::vector<bool> covered = ShapeMatch::CoveredPoints(strokes, c.outline, 40);
        const std::vector<bool> near = ShapeMatch::NearPoints(strokes, c.outline, 40);
        EXPECT_EQ(covered, c.covered);
        EXPECT_EQ(near, c.near);
        // Both pairs go through the same checks, so flags and score cannot drift apart: the number
        // of true flags is the count, the number of flags is the total, and Count gives exactly
        // the same value.
        for (const auto& [flags, score] :
             {std::pair{covered, ShapeMatch::Coverage(strokes, c.outline, 40)},
              std::pair{near, ShapeMatch::Precision(strokes, c.outline, 40)}}) {
            const auto set = static_cast<int>(std::count(flags.begin(), flags.end(), true));
            EXPECT_EQ(score.count, set);
            EXPECT_EQ(score.total, static_cast<int>(flags.size()));
            EXPECT_EQ(score.value, ShapeMatch::Count(flags).value);
            // With no outline the coverage flags are empty and the expected ratio would itself be
            // 0/0. The precision flags of that row still hold two false entries, so that score is
            // checked as 0 of 2.
            if (!flags.empty()) {
                EXPECT_FLOAT_EQ(score.value,
                                static_cast<float>(set) / static_cast<float>(flags.size()));
            }
        }
    }
}

struct DecisionCase {
    const char* name;
    int level;
    float drawMatch, coverage, precision;
    bool isPld, kept;
};

// The required match is worked out first and then applied to both scores, so a perfect 1 in one
// cannot make up for 0.49 in the other when 0.5 is asked. Reaching the requirement exactly is
// enough.
TEST(ShapeMatchDecision, BothScoresMustReachTheRequiredMatch) {
    const DecisionCase cases[] = {
        {"level 1 asks 0.5 whatever the setting", 1, 0.9f, 0.5f, 0.5f, false, true},
        {"level 1, coverage just short", 1, 0.9f, 0.49f, 1, false, false},
        {"level 1, precision just short", 1, 0.1f, 1, 0.49f, false, false},
        {"later levels use the setting", 2, 0.9f, 0.89f, 1, false, false},
        {"equal to the setting passes", 2, 0.9f, 0.9f, 0.9f, false, true},
        {"a low setting lets a poor drawing pass", 3, 0.2f, 0.3f, 0.25f, false, true},
        {"the test switch keeps everything", 2, 0.9f, 0, 0, true, true},
        {"single points: no coverage", 1, 0.5f, 0, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting comes back unchanged after level 1, so the row with 0.9f on both sides
        // compares equal floats and needs no tolerance.
        const float r = ShapeMatch::RequiredMatch(c.level, c.drawMatch);
        EXPECT_EQ(ShapeMatch::Accepts(c.coverage, c.precision, r, c.isPld), c.kept);
    }
}

}  // namespace
