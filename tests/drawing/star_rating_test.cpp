#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "drawing/star_rating.h"
#include "game/icon_outline_conf.h"

namespace {

using engine::Vec3;
using Points = std::vector<Vec3>;

constexpr float kTolerance = 40;  // the game's matching tolerance
constexpr float kRequired = 0.5f;

// A hand that follows the outline point by point and back to the start, each point shaken by
// up to `wobble` units on each axis; `share` of the way round.
std::vector<Points> Trace(const std::string& key, float wobble, float share = 1,
                          unsigned seed = 7) {
    const Points& outline = IconOutlineConf::GetPath(key);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> shake(-wobble, wobble);
    const auto count =
        static_cast<std::size_t>(std::lround(share * static_cast<float>(outline.size())));
    Points stroke;
    for (std::size_t i = 0; i <= count && i <= outline.size(); ++i) {
        const Vec3 p = outline[i % outline.size()];
        stroke.push_back({p.x + shake(random), p.y + shake(random), 0});
    }
    return {stroke};
}

// A round shape where the creature is: the centre and mean radius of its outline.
std::vector<Points> Circle(const std::string& key) {
    const Points& outline = IconOutlineConf::GetPath(key);
    Vec3 centre{};
    for (const Vec3& p : outline)
        centre = centre + p * (1.0f / static_cast<float>(outline.size()));
    float radius = 0;
    for (const Vec3& p : outline)
        radius += (p - centre).Length() / static_cast<float>(outline.size());
    Points stroke;
    for (int k = 0; k <= 72; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 72;
        stroke.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0});
    }
    return {stroke};
}

// Zig-zags in the top left corner of the picture, far from any outline.
std::vector<Points> CornerScribble() {
    Points stroke;
    for (int i = 0; i < 25; ++i)
        stroke.push_back({-230.0f + 8.0f * static_cast<float>(i % 5),
                          230.0f - 6.0f * static_cast<float>(i / 5), 0});
    return {stroke};
}

struct StarCase {
    const char* name;
    const char* key;
    std::vector<Points> strokes;
    int stars;
};

int StarsFor(const std::vector<Points>& drawn, const std::string& key) {
    const std::vector<ShapeMatch::Stroke> strokes(drawn.begin(), drawn.end());
    const Points& outline = IconOutlineConf::GetPath(key);
    const float c = ShapeMatch::Coverage(strokes, outline, kTolerance).value;
    const float p = ShapeMatch::Precision(strokes, outline, kTolerance).value;
    const bool passed = ShapeMatch::Accepts(c, p, kRequired, false);
    return StarRating::Stars(strokes, outline, kTolerance, passed);
}

// Wobble in line-frame units; on the draw screen one unit is about 1.16 canvas pixels, so
// 13 units is the 15 px hand and 26 units the 30 px one.
TEST(StarRating, CareShowsInStarsWhilePassingStaysGenerous) {
    std::vector<Points> faithfulWithDetour = Trace("Pig", 2);
    Points detour;  // 25 points 5 units apart, as the canvas keeps them
    for (int k = 0; k < 25; ++k)
        detour.push_back({-60.0f + 5.0f * static_cast<float>(k), 0, 0});
    faithfulWithDetour.push_back(detour);
    const StarCase cases[] = {
        {"Pig, 2 units of wobble", "Pig", Trace("Pig", 2), 3},
        {"Pig, 2.5 units, another hand", "Pig", Trace("Pig", 2.5f, 1, 11), 3},
        {"Giraffe, 2.5 units", "Giraffe", Trace("Giraffe", 2.5f), 3},
        {"Spider (thin legs), 2.5 units", "Spider", Trace("Spider", 2.5f), 3},
        {"Pig, 13 units", "Pig", Trace("Pig", 13), 2},
        {"Pig, 13 units, another hand", "Pig", Trace("Pig", 13, 1, 3), 2},
        {"Dragon, 13 units", "Dragon", Trace("Dragon", 13), 2},
        {"Pig, 26 units: passes, roughly", "Pig", Trace("Pig", 26), 1},
        {"Pig, two thirds of the way round, faithfully", "Pig", Trace("Pig", 2, 0.67f), 1},
        {"Pig, a third of the way round: fails", "Pig", Trace("Pig", 2, 0.33f), 0},
        {"Pig, faithful with a stroke across the belly", "Pig", faithfulWithDetour, 1},
        {"a plain circle where the Pig is", "Pig", Circle("Pig"), 1},
        {"the corner scribble", "Pig", CornerScribble(), 0},
        {"nothing drawn", "Pig", {}, 0},
        {"one lone point", "Pig", {{IconOutlineConf::GetPath("Pig")[0]}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StarsFor(c.strokes, c.key), c.stars);
    }
}

struct ShareCase {
    const char* name;
    std::vector<Points> strokes;
    float radius;
    float outline, ink;
};

// True distances, not the pass line's measure: a point far along a segment's line is far.
TEST(StarRating, SharesCountTrueDistancesToTheNearestSegment) {
    const Points square{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    const ShareCase cases[] = {
        {"on the bottom edge", {{{0, 0, 0}, {100, 0, 0}}}, 1, 0.5f, 1},
        {"along the bottom edge's line, past its end", {{{150, 0, 0}, {200, 0, 0}}}, 10, 0, 0},
        {"the closing edge counts for ink", {{{0, 40, 0}, {0, 60, 0}}}, 1, 0, 1},
        {"exactly at the radius counts", {{{0, -8, 0}, {100, -8, 0}}}, 8, 0.5f, 1},
        {"a lone point is a segment of no length", {{{100, 100, 0}}}, 1, 0.25f, 1},
        {"nothing drawn", {}, 10, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ShapeMatch::Stroke> strokes(c.strokes.begin(), c.strokes.end());
        const StarRating::Shares s = StarRating::Measure(strokes, square).Within(c.radius);
        EXPECT_FLOAT_EQ(s.outline, c.outline);
        EXPECT_FLOAT_EQ(s.ink, c.ink);
    }
}

}  // namespace
