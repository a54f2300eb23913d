/*
 * Checks how a drawing's score is shown as a percentage, measured against an outline and compared
 * with the pass mark.
 */
#include <gtest/gtest.h>

#include <limits>

#include "drawing/draw_score.h"
#include "framework/number_text.h"

namespace {

// The card reads the logged value to the whole percent below it: never up to the pass line.
TEST(DrawScorePercent, RoundsTheLoggedValueDownToWholePercents) {
    // 143/144 is about 99.3 percent and reads 99, so only a full score shows 100. A score that is
    // not a number reads 0.
    const struct {
        float score;
        int percent;
    } cases[] = {
        {1, 100},
        {0.5f, 50},
        {0.4999f, 49},
        {0.29f, 29},  // stored as 0.28999999
        {0.57f, 57},
        {143.0f / 144.0f, 99},
        {1.0f / 143.0f, 0},
        {0.8238342f, 82},
        {0, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ShortFloat(c.score));
        EXPECT_EQ(DrawScore::Percent(c.score), c.percent);
    }
}

TEST(DrawScorePercent, EveryFractionOfUpToTwoThousandPointsReadsAsItsCountsSay) {
    for (int total = 1; total <= 2000; ++total) {
        for (int count = 0; count <= total; ++count) {
            const float value = static_cast<float>(count) / static_cast<float>(total);
            // Integer division gives the exact floor to compare with: 100 * 143 / 144 is 99. Some
            // two million fractions are tried, and the assertion stops at the first mismatch.
            ASSERT_EQ(DrawScore::Percent(value), 100 * count / total) << count << "/" << total;
        }
    }
}

TEST(DrawScoreMeasure, KeepsThePointsWithTheFlagsOfTheScores) {
    const std::vector<engine::Vec3> outline{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    const std::vector<engine::Vec3> stroke{{0, 10, 0}, {100, 10, 0}};
    const std::vector<ShapeMatch::Stroke> strokes{stroke};
    DrawScore score = DrawScore::Measure(strokes, outline, 40);
    EXPECT_EQ(score.outline, outline);
    ASSERT_EQ(score.strokes.size(), 1u);
    EXPECT_EQ(score.strokes[0], stroke);
    // The stroke runs 10 units above the lower corners and 90 below the upper ones, so a reach of
    // 40 covers only the first two.
    EXPECT_EQ(score.covered, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(score.nearPoints, (std::vector<bool>{true, true}));
    score.coverage = 0.5f;
    score.precision = 1;
    score.required = 0.5f;
    EXPECT_TRUE(score.Reached());
    // Coverage just below the requirement fails although precision is 1: one cannot make up for
    // the other, while equality, as above, passes.
    score.coverage = 0.49f;
    EXPECT_FALSE(score.Reached());
}

}  // namespace
