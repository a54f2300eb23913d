/*
 * Gathers the points and hit flags behind a match decision, and turns scores into a pass result or
 * whole percents.
 */
#include "drawing/draw_score.h"

#include <cmath>

DrawScore DrawScore::Measure(const std::vector<ShapeMatch::Stroke>& strokes,
                             ShapeMatch::Stroke outline, float tolerance) {
    DrawScore score;
    score.outline.assign(outline.begin(), outline.end());
    score.covered = ShapeMatch::CoveredPoints(strokes, outline, tolerance);
    // Copied, so the score outlives the line objects.
    for (const ShapeMatch::Stroke& stroke : strokes)
        score.strokes.emplace_back(stroke.begin(), stroke.end());
    score.nearPoints = ShapeMatch::NearPoints(strokes, outline, tolerance);
    return score;
}

bool DrawScore::Reached() const {
    return ShapeMatch::Accepts(coverage, precision, required, false);
}

int DrawScore::Percent(float score) {
    // Converting NaN or infinity to int is undefined, so such a score reads 0.
    if (!std::isfinite(score))
        return 0;
    return static_cast<int>(std::floor(static_cast<double>(score) * 100.0 + 1e-5));
}
