/*
 * Simulates a player tracing each creature's icon and requires the drawing to pass both match
 * scores. The stored outline serves only as a guide: each of its points is moved to the closest
 * edge pixel of the real picture, shaken a little and thinned to the canvas spacing. The resulting
 * stroke is then scored against the stored outline, so an outline that strays from its picture
 * shows up as a low score.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <random>

#include "drawing/shape_match.h"
#include "game/creature_conf.h"
#include "game/icon_outline_conf.h"

namespace {

// The opaque silhouette of a 512 x 512 icon picture.
class Silhouette {
  public:
    // Decodes the file and keeps one flag per pixel. If loading or conversion fails, the sizes
    // stay 0 and loaded() reports false, so callers must ask it before searching.
    explicit Silhouette(const std::string& file) {
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(file.c_str()),
                                                                     SDL_FreeSurface);
        if (!raw)
            return;
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
            SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
        if (!rgba)
            return;
        width_ = rgba->w;
        height_ = rgba->h;
        solid_.resize(static_cast<std::size_t>(width_ * height_));
        for (int y = 0; y < height_; ++y) {
            // Rows are pitch bytes apart, which may be more than width * 4. On a little-endian
            // machine ABGR8888 stores R, G, B, A in that order, so byte 3 of a pixel is its alpha.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < width_; ++x)
                solid_[Index(x, y)] = row[x * 4 + 3] >= 128;
        }
    }
    bool loaded() const { return width_ == 512 && height_ == 512; }
    // The silhouette edge pixel nearest to a line-frame point, searched within `radius`.
    std::optional<engine::Vec3> NearestEdge(engine::Vec3 p, int radius) const {
        // The line frame has its origin in the middle with y pointing up, while pixel rows count
        // downwards: point (-100, 50) becomes column 156, row 206.
        const int cx = static_cast<int>(p.x + 256), cy = static_cast<int>(256 - p.y);
        std::optional<engine::Vec3> best;
        // One more than the squared radius, so a pixel exactly at the radius still counts. For
        // radius 14 the limit is 197: an offset of (14, 0) gives 196 and is accepted, while the
        // square's corner (14, 14) gives 392 and is not.
        int bestD = radius * radius + 1;
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d < bestD && IsEdge(x, y)) {
                    bestD = d;
                    // Converts back to the line frame at the pixel's centre: column 156, row 206
                    // gives (-99.5, 49.5).
                    best = engine::Vec3{static_cast<float>(x) - 256 + 0.5f,
                                        256 - static_cast<float>(y) - 0.5f, 0};
                }
            }
        }
        return best;
    }

  private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }
    // Positions outside the picture count as empty, so the search may run past the border and a
    // solid pixel on the border is an edge.
    bool Solid(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && solid_[Index(x, y)];
    }
    bool IsEdge(int x, int y) const {
        return Solid(x, y) &&
               (!Solid(x - 1, y) || !Solid(x + 1, y) || !Solid(x, y - 1) || !Solid(x, y + 1));
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<bool> solid_;
};

// A hand that follows the picture's own edge (not the stored outline) with a little shake,
// keeping the canvas's 5-unit spacing, must pass both scores for every creature.
TEST(OutlineTrace, TracingEachPicturesEdgeWithAShakyHandPassesBothScores) {
    // The fixed seed repeats the same shake on each run with the same standard library. The
    // generator is shared by all creatures, so changing the id list also changes the shake of
    // those that follow.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> shake(-3, 3);
    for (int id : CreatureConf::allIdList) {
        const std::string& key = CreatureConf::list[static_cast<std::size_t>(id)].Icon;
        SCOPED_TRACE(key);
        const Silhouette picture(std::string(INKBRAWL_SOURCE_ASSETS) + "/Creature/Icon/" + key +
                                 ".png");
        ASSERT_TRUE(picture.loaded());
        const auto& outline = IconOutlineConf::GetPath(key);
        std::vector<engine::Vec3> stroke;
        for (const engine::Vec3& p : outline) {
            auto edge = picture.NearestEdge(p, 14);
            // An outline point with no picture edge within 14 pixels adds nothing to the stroke.
            if (!edge)
                continue;
            edge->x += shake(rng);
            edge->y += shake(rng);
            // Distance is measured from the last point kept, not the last one seen: with points 3
            // units apart in a line, the second is dropped and the third, 6 away, is kept.
            if (stroke.empty() || (*edge - stroke.back()).Length() >= 5)
                stroke.push_back(*edge);
        }
        ASSERT_GT(stroke.size(), 10u);
        const std::vector<ShapeMatch::Stroke> strokes{stroke};
        EXPECT_GE(ShapeMatch::Coverage(strokes, outline, 40).value, 0.5f);
        EXPECT_GE(ShapeMatch::Precision(strokes, outline, 40).value, 0.5f);
    }
}

}  // namespace
