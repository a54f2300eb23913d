/*
 * Scores strokes against an outline in both directions: Coverage asks how many outline points lie
 * near the ink, Precision how many drawn points lie near the outline. Each turns one figure into
 * segments, flags the other figure's points through NearAny and lets Count make a share of the
 * flags. RequiredMatch and Accepts supply the threshold and the verdict.
 */
#include "drawing/shape_match.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

using engine::Vec3;

// Both orders are tested because a segment may run towards smaller coordinates; the ends count as
// inside.
bool Within(float a, float v, float b) {
    return (a <= v && v <= b) || (a >= v && v >= b);
}

// The limit is a squared distance, so callers pass tolerance * tolerance and no root is taken.
bool NearAny(const std::vector<std::pair<Vec3, Vec3>>& segments, Vec3 point, float limit) {
    for (const auto& [start, end] : segments) {
        if (ShapeMatch::PointToLineSqrDis(start, end, point) <= limit)
            return true;
    }
    return false;
}

float Ratio(int count, int total) {
    return total > 0 ? static_cast<float>(count) / static_cast<float>(total) : 0.0f;
}

}  // namespace

// For (0,0)-(10,10) and the point (5,20), x is in span, so the line measure applies: the
// projection is (12.5,12.5) and the result 112.5, not the 125 to the nearer end.
float ShapeMatch::PointToLineSqrDis(Vec3 start, Vec3 end, Vec3 point) {
    const bool beside = Within(start.x, point.x, end.x) || Within(start.y, point.y, end.y);
    if (!beside)
        return std::min((point - start).SqrMagnitude(), (point - end).SqrMagnitude());
    const Vec3 d = point - start;
    const Vec3 u = end - start;
    const float uu = Dot(u, u);
    // A segment of almost no length would divide by zero; a zero projection leaves the distance to
    // start.
    const Vec3 projection = uu < std::numeric_limits<float>::min() ? Vec3{} : u * (Dot(d, u) / uu);
    return (d - projection).SqrMagnitude();
}

std::vector<bool> ShapeMatch::CoveredPoints(const std::vector<Stroke>& strokes, Stroke outline,
                                            float tolerance) {
    std::vector<std::pair<Vec3, Vec3>> segments;
    for (const Stroke& stroke : strokes) {
        // A one-point stroke yields no segment and so covers nothing.
        for (std::size_t k = 1; k < stroke.size(); ++k)
            segments.emplace_back(stroke[k - 1], stroke[k]);
    }
    std::vector<bool> flags;
    flags.reserve(outline.size());
    for (const Vec3& p : outline)
        flags.push_back(NearAny(segments, p, tolerance * tolerance));
    return flags;
}

std::vector<bool> ShapeMatch::NearPoints(const std::vector<Stroke>& strokes, Stroke outline,
                                         float tolerance) {
    std::vector<std::pair<Vec3, Vec3>> segments;
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty outline.
    for (std::size_t i = 0; i + 1 < outline.size(); ++i)
        segments.emplace_back(outline[i], outline[i + 1]);
    if (!outline.empty())
        segments.emplace_back(outline.back(), outline.front());
    std::vector<bool> flags;
    for (const Stroke& stroke : strokes) {
        for (const Vec3& p : stroke)
            flags.push_back(NearAny(segments, p, tolerance * tolerance));
    }
    return flags;
}

ShapeMatch::Score ShapeMatch::Count(const std::vector<bool>& flags) {
    Score score;
    score.total = static_cast<int>(flags.size());
    score.count = static_cast<int>(std::count(flags.begin(), flags.end(), true));
    score.value = Ratio(score.count, score.total);
    return score;
}

ShapeMatch::Score ShapeMatch::Coverage(const std::vector<Stroke>& strokes, Stroke outline,
                                       float tolerance) {
    return Count(CoveredPoints(strokes, outline, tolerance));
}

ShapeMatch::Score ShapeMatch::Precision(const std::vector<Stroke>& strokes, Stroke outline,
                                        float tolerance) {
    return Count(NearPoints(strokes, outline, tolerance));
}

float ShapeMatch::RequiredMatch(int level, float drawMatch) {
    return level == 1 ? 0.5f : drawMatch;
}

// A score equal to the required one passes; isPld skips both scores.
bool ShapeMatch::Accepts(float coverage, float precision, float required, bool isPld) {
    return isPld || !(coverage < required || precision < required);
}
