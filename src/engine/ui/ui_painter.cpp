/*
 * Maps a graphic's shapes from local units to output pixels and passes them to the render device.
 * The constructor fixes the mapping for one element, and the drawing methods send their corners
 * through ToScreen. Quad picks between an upright image and two triangles by whether the element
 * is turned; the triangle methods build vertices and submit them in one draw.
 */
#include "engine/ui/ui_painter.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/ui/canvas.h"

namespace engine {

// Snapping depends on the off-diagonal terms alone, so a mirrored or stretched element still snaps
// while a quarter turn, whose diagonal terms are near 0, does not.
UiPainter::UiPainter(RenderDevice& device, FontService* fonts, const Canvas& canvas,
                     const Mat4& localToCanvas)
    : device_(device),
      fonts_(fonts),
      localToCanvas_(localToCanvas),
      screenCentre_(canvas.screenSize() * 0.5f),
      scale_(canvas.scaleFactor()),
      snap_(std::fabs(localToCanvas.at(0, 1)) < 1e-6f &&
            std::fabs(localToCanvas.at(1, 0)) < 1e-6f) {}

// Canvas units start at the screen centre with y up, pixels at the top left with y down, hence the
// minus. On an 800x600 screen at scale 2, canvas point (10, 20) lands on (420, 260).
Vec2 UiPainter::ToScreen(Vec2 local) const {
    Vec3 c = localToCanvas_.TransformPoint({local.x, local.y, 0});
    Vec2 p{screenCentre_.x + c.x * scale_, screenCentre_.y - c.y * scale_};
    if (snap_)
        return {std::round(p.x), std::round(p.y)};
    return p;
}

void UiPainter::Quad(const Texture* texture, UiRect r, Vec2 uv0, Vec2 uv1, Color color) const {
    if (r.width <= 0 || r.height <= 0)
        return;
    if (snap_) {
        // Unrotated: an upright rectangle of whole pixels, which devices copy or fill
        // instead of rasterizing triangles.
        Vec2 a = ToScreen({r.x, r.y + r.height});
        Vec2 b = ToScreen({r.x + r.width, r.y});
        // A negative scale mirrors the rectangle on screen, and the picture with it.
        if (a.x > b.x) {
            std::swap(a.x, b.x);
            std::swap(uv0.x, uv1.x);
        }
        if (a.y > b.y) {
            std::swap(a.y, b.y);
            std::swap(uv0.y, uv1.y);
        }
        // Rounding can collapse a thin quad: edges at 10.0 and 10.4 both become 10, and nothing is
        // drawn.
        if (b.x > a.x && b.y > a.y)
            device_.DrawImage(texture, {a.x, a.y, b.x - a.x, b.y - a.y}, uv0, uv1, color);
        return;
    }
    std::array<Vertex2D, 4> v{
        Vertex2D{ToScreen({r.x, r.y + r.height}), color, uv0},
        Vertex2D{ToScreen({r.x + r.width, r.y + r.height}), color, {uv1.x, uv0.y}},
        Vertex2D{ToScreen({r.x + r.width, r.y}), color, uv1},
        Vertex2D{ToScreen({r.x, r.y}), color, {uv0.x, uv1.y}},
    };
    // Two triangles sharing the upper left to lower right diagonal.
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 2, 3, 0};
    device_.DrawGeometry(texture, v, kIndices);
}

void UiPainter::Triangles(const Texture* texture, std::span<const Vec2> positions,
                          std::span<const Color> colors, std::span<const int> indices) const {
    std::vector<Vertex2D> v;
    v.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Positions without a colour of their own are drawn white.
        Color c = i < colors.size() ? colors[i] : Color::White();
        v.push_back({ToScreen(positions[i]), c, {}});
    }
    device_.DrawGeometry(texture, v, indices);
}

void UiPainter::TexturedTriangles(const Texture* texture, std::span<const Vec2> positions,
                                  std::span<const Vec2> uvs, Color color,
                                  std::span<const int> indices) const {
    std::vector<Vertex2D> v;
    v.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        v.push_back({ToScreen(positions[i]), color, i < uvs.size() ? uvs[i] : Vec2{}});
    device_.DrawGeometry(texture, v, indices);
}

}  // namespace engine
