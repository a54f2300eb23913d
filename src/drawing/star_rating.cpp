/*
 * Rates a drawing from 0 to 3 stars by how closely ink and outline follow each other. Measure
 * takes each point's distance to the other figure once; Stars then asks Within for the shares at
 * radii scaled from the tolerance.
 */
#include "drawing/star_rating.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

using engine::Vec3;
using Segment = std::pair<Vec3, Vec3>;

// A zero-length segment has uu 0 and measures to its single point, which Measure relies on for
// dots.
float SegmentDistance(const Segment& s, Vec3 p) {
    const Vec3 u = s.second - s.first;
    const Vec3 d = p - s.first;
    const float uu = Dot(u, u);
    const float t = uu > 0 ? std::clamp(Dot(d, u) / uu, 0.0f, 1.0f) : 0.0f;
    return (d - u * t).Length();
}

// With no segments the result is infinity, which falls inside no finite radius.
float Nearest(const std::vector<Segment>& segments, Vec3 p) {
    float best = std::numeric_limits<float>::infinity();
    for (const Segment& s : segments)
        best = std::min(best, SegmentDistance(s, p));
    return best;
}

float ShareWithin(const std::vector<float>& distances, float radius) {
    if (distances.empty())
        return 0;
    const auto near = std::count_if(distances.begin(), distances.end(),
                                    [radius](float d) { return d <= radius; });
    return static_cast<float>(near) / static_cast<float>(distances.size());
}

}  // namespace

StarRating::Shares StarRating::Distances::Within(float radius) const {
    return {ShareWithin(outline, radius), ShareWithin(ink, radius)};
}

StarRating::Distances StarRating::Measure(const std::vector<ShapeMatch::Stroke>& strokes,
                                          ShapeMatch::Stroke outline) {
    std::vector<Segment> drawn;
    for (const ShapeMatch::Stroke& stroke : strokes) {
        // A single dot counts as ink here, while ShapeMatch::CoveredPoints gets no segment from a
        // one-point stroke.
        if (stroke.size() == 1)
            drawn.emplace_back(stroke[0], stroke[0]);
        for (std::size_t k = 1; k < stroke.size(); ++k)
            drawn.emplace_back(stroke[k - 1], stroke[k]);
    }
    std::vector<Segment> edges;
    // The modulo joins the last point to the first; an empty outline never reaches it.
    for (std::size_t i = 0; i < outline.size(); ++i)
        edges.emplace_back(outline[i], outline[(i + 1) % outline.size()]);

    Distances distances;
    for (const Vec3& p : outline)
        distances.outline.push_back(Nearest(drawn, p));
    for (const ShapeMatch::Stroke& stroke : strokes) {
        for (const Vec3& p : stroke)
            distances.ink.push_back(Nearest(edges, p));
    }
    return distances;
}

// A failed match gives 0 whatever the distances, and a passed one at least 1. Three stars are
// tried first, so the best rating reached is the one returned.
int StarRating::Stars(const Distances& distances, float tolerance, bool passed) {
    if (!passed)
        return 0;
    if (distances.Within(tolerance * kThreeStarRadius).lesser() >= kShareNeeded)
        return 3;
    if (distances.Within(tolerance * kTwoStarRadius).lesser() >= kShareNeeded)
        return 2;
    return 1;
}

int StarRating::Stars(const std::vector<ShapeMatch::Stroke>& strokes, ShapeMatch::Stroke outline,
                      float tolerance, bool passed) {
    return Stars(Measure(strokes, outline), tolerance, passed);
}
