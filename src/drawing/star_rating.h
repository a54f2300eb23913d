#pragma once

#include <vector>

#include "drawing/shape_match.h"

// How carefully a drawing follows its outline, beyond the pass line: 0 to 3 stars.
//
// The pass line counts points within the matching tolerance, which forgives a lot (a trace
// shaken by 30 px still scores 100 %). Stars look closer, at true distances to the nearest
// segment: the share of outline points that some stroke passes within a radius, and the
// share of ink within that radius of the closed outline, the lesser of the two counting.
//   0  the drawing did not reach the pass line
//   3  at least 90 % within a fifth of the tolerance (8 units at 40)
//   2  at least 90 % within two fifths of the tolerance (16 units)
//   1  any other drawing that passed
class StarRating {
  public:
    static constexpr int kMaxStars = 3;
    static constexpr float kThreeStarRadius = 0.2f;  // of the tolerance
    static constexpr float kTwoStarRadius = 0.4f;
    static constexpr float kShareNeeded = 0.9f;

    // The two shares at one radius.
    struct Shares {
        float outline = 0;
        float ink = 0;
        float lesser() const { return outline < ink ? outline : ink; }
    };

    // True distances from every outline point to the nearest drawn segment (a lone point
    // counts as a segment of no length) and from every drawn point to the closed outline.
    struct Distances {
        std::vector<float> outline;
        std::vector<float> ink;
        Shares Within(float radius) const;
    };
    static Distances Measure(const std::vector<ShapeMatch::Stroke>& strokes,
                             ShapeMatch::Stroke outline);

    // `passed`: both scores reached the pass line.
    static int Stars(const Distances& distances, float tolerance, bool passed);
    static int Stars(const std::vector<ShapeMatch::Stroke>& strokes, ShapeMatch::Stroke outline,
                     float tolerance, bool passed);
};
