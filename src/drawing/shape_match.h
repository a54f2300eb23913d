#pragma once

#include <span>
#include <vector>

#include "engine/vec.h"

// How well strokes follow an outline: pure functions over point lists, in the line frame.
class ShapeMatch {
  public:
    using Stroke = std::span<const engine::Vec3>;

    struct Score {
        int count = 0;  // points found near the other figure
        int total = 0;  // points tested
        float value = 0;
    };

    // The squared distance measure between a point and a segment: against the infinite
    // line when the point lies within the segment's span on either axis, else the nearer end.
    static float PointToLineSqrDis(engine::Vec3 start, engine::Vec3 end, engine::Vec3 point);

    // One flag per outline point, in outline order: near some drawn segment (strokes are not
    // joined to each other).
    static std::vector<bool> CoveredPoints(const std::vector<Stroke>& strokes, Stroke outline,
                                           float tolerance);
    // One flag per drawn point, strokes in order: near the closed outline.
    static std::vector<bool> NearPoints(const std::vector<Stroke>& strokes, Stroke outline,
                                        float tolerance);
    // The set flags among all of them.
    static Score Count(const std::vector<bool>& flags);

    // The scores are the counts of those flags, so what the player is shown as covered is
    // exactly what was counted.
    static Score Coverage(const std::vector<Stroke>& strokes, Stroke outline, float tolerance);
    static Score Precision(const std::vector<Stroke>& strokes, Stroke outline, float tolerance);

    // The match both scores must reach: 0.5 on the first level whatever the setting says.
    static float RequiredMatch(int level, float drawMatch);
    // Whether the drawn creature is kept.
    static bool Accepts(float coverage, float precision, float required, bool isPld);
};
