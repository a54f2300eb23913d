#include "platform/sdl/textured_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace engine {
namespace {

// SDL keeps positions in fixed point with one bit below the pixel.
constexpr int kFixedBits = 1;
// Positions further out than this could overflow SDL's 32-bit edge products.
constexpr float kMostPosition = 4096.0f;

struct Point {
    int x = 0;
    int y = 0;
};

int Cross(Point a, Point b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// SDL's top-left rule: which edges own the pixels whose centres they pass through.
bool IsTopLeft(Point a, Point b, bool clockwise) {
    if (clockwise)
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// One triangle as SDL sets it up to draw: its pixels' rectangle (already clipped to the
// target), the barycentric weights at its first pixel centre with their steps, and the
// texel coordinates' terms.
struct Setup {
    int x0 = 0;
    int y0 = 0;
    int w = 0;
    int h = 0;
    int area = 0;
    std::array<int, 3> row{};   // weights at the row's first pixel
    std::array<int, 3> dx{};    // per pixel to the right
    std::array<int, 3> dy{};    // per row down
    std::array<int, 3> bias{};  // -1 on edges that do not own their pixels
    int s2s0x = 0;
    int s2s1x = 0;
    int s2s0y = 0;
    int s2s1y = 0;
    int s2AreaX = 0;
    int s2AreaY = 0;
};

// The rectangle SDL_IntersectRect leaves of `a` inside `b`: nothing when either is empty.
void Intersect(int& x, int& y, int& w, int& h, int bw, int bh) {
    if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) {
        w = h = 0;
        return;
    }
    const int left = std::max(x, 0);
    const int right = std::min(x + w, bw);
    const int top = std::max(y, 0);
    const int bottom = std::min(y + h, bh);
    x = left;
    y = top;
    w = right - left;
    h = bottom - top;
}

// nullopt when SDL's integers would overflow for this triangle or it would read outside the
// texels; a setup with no pixels when it draws none (flat, or outside the target).
std::optional<Setup> SetUp(std::array<Point, 3> s, const std::array<Point, 3>& d, int sourceW,
                           int sourceH, int targetW, int targetH) {
    Setup t;
    const int signedArea = Cross(d[0], d[1], d[2].x, d[2].y);
    if (signedArea == 0)
        return t;
    const int minX = std::min({d[0].x, d[1].x, d[2].x});
    const int maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y});
    const int maxY = std::max({d[0].y, d[1].y, d[2].y});
    t.x0 = minX >> kFixedBits;
    t.y0 = minY >> kFixedBits;
    t.w = (maxX - minX) >> kFixedBits;
    t.h = (maxY - minY) >> kFixedBits;
    Intersect(t.x0, t.y0, t.w, t.h, targetW, targetH);

    // The texels reach up to their largest coordinates included: those step back by one.
    const int sMaxX = std::max({s[0].x, s[1].x, s[2].x});
    const int sMinX = std::min({s[0].x, s[1].x, s[2].x});
    const int sMaxY = std::max({s[0].y, s[1].y, s[2].y});
    const int sMinY = std::min({s[0].y, s[1].y, s[2].y});
    for (Point& p : s) {
        if (sMaxX > sMinX && p.x == sMaxX)
            --p.x;
        if (sMaxY > sMinY && p.y == sMaxY)
            --p.y;
        // Left at the far edge (every corner on it), SDL would read past the texels.
        if (p.x < 0 || p.x >= sourceW || p.y < 0 || p.y >= sourceH)
            return std::nullopt;
    }

    const bool clockwise = signedArea > 0;
    t.area = std::abs(signedArea);
    const int sign = clockwise ? 1 : -1;
    t.dx = {sign * ((d[1].y - d[2].y) << kFixedBits), sign * ((d[2].y - d[0].y) << kFixedBits),
            sign * ((d[0].y - d[1].y) << kFixedBits)};
    t.dy = {sign * ((d[2].x - d[1].x) << kFixedBits), sign * ((d[0].x - d[2].x) << kFixedBits),
            sign * ((d[1].x - d[0].x) << kFixedBits)};
    const int px = (t.x0 << kFixedBits) + (1 << kFixedBits) / 2;
    const int py = (t.y0 << kFixedBits) + (1 << kFixedBits) / 2;
    t.row = {sign * Cross(d[1], d[2], px, py), sign * Cross(d[2], d[0], px, py),
             sign * Cross(d[0], d[1], px, py)};
    t.bias = {IsTopLeft(d[1], d[2], clockwise) ? 0 : -1, IsTopLeft(d[2], d[0], clockwise) ? 0 : -1,
              IsTopLeft(d[0], d[1], clockwise) ? 0 : -1};
    t.s2s0x = s[0].x - s[2].x;
    t.s2s1x = s[1].x - s[2].x;
    t.s2s0y = s[0].y - s[2].y;
    t.s2s1y = s[1].y - s[2].y;
    const std::int64_t ax = static_cast<std::int64_t>(s[2].x) * t.area;
    const std::int64_t ay = static_cast<std::int64_t>(s[2].y) * t.area;
    if (ax > std::numeric_limits<int>::max() || ay > std::numeric_limits<int>::max())
        return std::nullopt;
    t.s2AreaX = static_cast<int>(ax);
    t.s2AreaY = static_cast<int>(ay);
    return t;
}

// The pixels [first, end) of a row whose weights all pass the top-left rule.
void RowSpan(const Setup& t, int y, int& first, int& end) {
    std::int64_t lo = 0;
    std::int64_t hi = t.w;
    for (std::size_t i = 0; i < 3; ++i) {
        // weight(x) + bias = c + x * dx, wanted >= 0.
        const std::int64_t c = static_cast<std::int64_t>(t.row[i]) +
                               static_cast<std::int64_t>(y) * t.dy[i] + t.bias[i];
        const std::int64_t dx = t.dx[i];
        if (dx == 0) {
            if (c < 0)
                hi = 0;
        } else if (dx > 0) {
            lo = std::max(lo, -FloorDiv(c, dx));
        } else {
            hi = std::min(hi, FloorDiv(c, -dx) + 1);
        }
    }
    first = static_cast<int>(std::clamp<std::int64_t>(lo, 0, t.w));
    end = static_cast<int>(std::clamp<std::int64_t>(hi, first, t.w));
}

// A texel coordinate along a row: SDL's quotient numerator / area at each pixel, stepped by
// quotient and remainder. Exact while the numerator is not negative (inside a triangle it is
// a weighted sum of texel coordinates, which are not). In 32 bits: the area stays below 2^29
// for the positions taken, the remainder below it.
class Stepper {
  public:
    Stepper(std::int64_t numerator, std::int64_t step, int area)
        : first_(static_cast<int>(numerator / area)),
          r_(static_cast<int>(numerator % area)),
          area_(area) {
        const std::int64_t dq = FloorDiv(step, area);
        dq_ = static_cast<int>(dq);
        dr_ = static_cast<int>(step - dq * area);
    }
    int first() const { return first_; }
    int step() const { return dq_; }
    // Moves on a pixel: 1 when the quotient gains one more than its step. Without a branch,
    // since it does as often as not.
    int Carry() {
        r_ += dr_;
        const int carry = r_ >= area_ ? 1 : 0;
        r_ -= carry * area_;
        return carry;
    }

  private:
    int first_;
    int r_;
    int area_;
    int dq_ = 0;
    int dr_ = 0;
};

// What a texel becomes: as it is, or each channel modulated by the vertex colour.
struct Texel {
    bool modulated = false;
    std::array<std::array<std::uint8_t, 256>, 4> byChannel{};
    std::array<int, 4> shifts{};

    std::uint32_t operator()(std::uint32_t p) const {
        if (!modulated)
            return p;
        std::uint32_t out = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const auto shift = static_cast<unsigned>(shifts[k]);
            out |= static_cast<std::uint32_t>(byChannel[k][(p >> shift) & 0xFFu]) << shift;
        }
        return out;
    }
};

template <bool kModulated>
void Draw(const Setup& t, ConstPixelRows source, PixelRows target, const Texel& texel) {
    const std::int64_t stepX =
        static_cast<std::int64_t>(t.dx[0]) * t.s2s0x + static_cast<std::int64_t>(t.dx[1]) * t.s2s1x;
    const std::int64_t stepY =
        static_cast<std::int64_t>(t.dx[0]) * t.s2s0y + static_cast<std::int64_t>(t.dx[1]) * t.s2s1y;
    const auto numerators = [&](int y, int x) {
        const std::int64_t w0 = static_cast<std::int64_t>(t.row[0]) +
                                static_cast<std::int64_t>(y) * t.dy[0] +
                                static_cast<std::int64_t>(x) * t.dx[0];
        const std::int64_t w1 = static_cast<std::int64_t>(t.row[1]) +
                                static_cast<std::int64_t>(y) * t.dy[1] +
                                static_cast<std::int64_t>(x) * t.dx[1];
        return std::pair{w0 * t.s2s0x + w1 * t.s2s1x + t.s2AreaX,
                         w0 * t.s2s0y + w1 * t.s2s1y + t.s2AreaY};
    };
    const auto fetch = [&](int sx, int sy) {
        std::uint32_t p = 0;
        std::memcpy(&p,
                    source.pixels + static_cast<std::ptrdiff_t>(sy) * source.pitch +
                        static_cast<std::ptrdiff_t>(sx) * 4,
                    sizeof p);
        if constexpr (kModulated)
            return texel(p);
        return p;
    };
    for (int y = 0; y < t.h; ++y) {
        int first = 0;
        int end = 0;
        RowSpan(t, y, first, end);
        if (first >= end)
            continue;
        std::uint8_t* out = target.pixels + static_cast<std::ptrdiff_t>(t.y0 + y) * target.pitch +
                            static_cast<std::ptrdiff_t>(t.x0) * 4;
        const auto [nx0, ny0] = numerators(y, first);
        const auto [nx1, ny1] = numerators(y, end - 1);
        if (nx0 < 0 || ny0 < 0 || nx1 < 0 || ny1 < 0) {
            // Not met inside a triangle; divided as SDL divides, should it be.
            for (int x = first; x < end; ++x) {
                const auto [nx, ny] = numerators(y, x);
                const auto sx = static_cast<int>(nx / t.area);
                const auto sy = static_cast<int>(ny / t.area);
                if (sx < 0 || sx >= source.width || sy < 0 || sy >= source.height)
                    continue;
                const std::uint32_t p = fetch(sx, sy);
                std::memcpy(out + static_cast<std::ptrdiff_t>(x) * 4, &p, sizeof p);
            }
            continue;
        }
        Stepper sx(nx0, stepX, t.area);
        Stepper sy(ny0, stepY, t.area);
        // The texel's byte offset in the source, stepped with both coordinates.
        const std::ptrdiff_t pitch = source.pitch;
        std::ptrdiff_t at = sy.first() * pitch + std::ptrdiff_t{sx.first()} * 4;
        const std::ptrdiff_t step = sy.step() * pitch + std::ptrdiff_t{sx.step()} * 4;
        for (int x = first; x < end; ++x) {
            std::uint32_t p = 0;
            std::memcpy(&p, source.pixels + at, sizeof p);
            if constexpr (kModulated)
                p = texel(p);
            std::memcpy(out + static_cast<std::ptrdiff_t>(x) * 4, &p, sizeof p);
            const int carryX = sx.Carry();
            const int carryY = sy.Carry();
            at += step + (carryX != 0 ? 4 : 0) + (carryY != 0 ? pitch : 0);
        }
    }
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

bool DrawTexturedTriangles(ConstPixelRows source, PixelRows target,
                           std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                           const std::array<int, 4>& shifts) {
    const std::size_t count = indices.empty() ? vertices.size() : indices.size();
    if (vertices.size() < 3 || count % 3 != 0 || source.width <= 0 || source.height <= 0)
        return false;
    const auto at = [&](std::size_t i) -> const SDL_Vertex* {
        if (indices.empty())
            return &vertices[i];
        const int k = indices[i];
        return k >= 0 && static_cast<std::size_t>(k) < vertices.size()
                   ? &vertices[static_cast<std::size_t>(k)]
                   : nullptr;
    };
    const SDL_Color color = vertices.front().color;
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_Vertex* v = at(i);
        if (!v || !SameColor(v->color, color))
            return false;
        const float u = v->tex_coord.x;
        const float w = v->tex_coord.y;
        // SDL refuses texture coordinates outside [0, 1].
        if (!(u >= 0.0f && u <= 1.0f && w >= 0.0f && w <= 1.0f))
            return false;
        if (!(std::abs(v->position.x) < kMostPosition && std::abs(v->position.y) < kMostPosition))
            return false;
    }
    for (std::size_t i = 0; i < count; i += 3) {
        // SDL copies two triangles that make an upright rectangle as a rectangle; that takes
        // two corners on one line, which no two corners of these share.
        const SDL_Vertex* a = at(i);
        const SDL_Vertex* b = at(i + 1);
        const SDL_Vertex* c = at(i + 2);
        const auto same = [](float p, float q, float r) { return p == q || q == r || p == r; };
        if (same(a->position.x, b->position.x, c->position.x) ||
            same(a->position.y, b->position.y, c->position.y))
            return false;
    }
    // As SDL takes vertices in: texels and pixels truncated to whole ones.
    const auto corners = [&](std::size_t i) {
        std::array<Point, 3> s;
        std::array<Point, 3> d;
        for (std::size_t k = 0; k < 3; ++k) {
            const SDL_Vertex& v = *at(i + k);
            s[k] = {static_cast<int>(v.tex_coord.x * static_cast<float>(source.width)),
                    static_cast<int>(v.tex_coord.y * static_cast<float>(source.height))};
            d[k] = {static_cast<int>(v.position.x) * (1 << kFixedBits),
                    static_cast<int>(v.position.y) * (1 << kFixedBits)};
        }
        return std::pair{s, d};
    };
    for (std::size_t i = 0; i < count; i += 3) {
        const auto [s, d] = corners(i);
        if (!SetUp(s, d, source.width, source.height, target.width, target.height))
            return false;
    }
    Texel texel;
    texel.modulated = !SameColor(color, SDL_Color{255, 255, 255, 255});
    texel.shifts = shifts;
    const std::array<std::uint8_t, 4> by{color.r, color.g, color.b, color.a};
    for (std::size_t k = 0; texel.modulated && k < 4; ++k) {
        for (int v = 0; v < 256; ++v)
            texel.byChannel[k][static_cast<std::size_t>(v)] =
                static_cast<std::uint8_t>(v * by[k] / 255);
    }
    for (std::size_t i = 0; i < count; i += 3) {
        const auto [s, d] = corners(i);
        const Setup t = *SetUp(s, d, source.width, source.height, target.width, target.height);
        if (t.w <= 0 || t.h <= 0)
            continue;
        if (texel.modulated)
            Draw<true>(t, source, target, texel);
        else
            Draw<false>(t, source, target, texel);
    }
    return true;
}

}  // namespace engine
