#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// A rectangle of whole output pixels, [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(const PixelBox& b) const {
        return x0 <= b.x0 && y0 <= b.y0 && x1 >= b.x1 && y1 >= b.y1;
    }
    PixelBox Intersect(const PixelBox& b) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// One draw of a frame as the culling sees it: the pixels it may change, and those it surely
// paints over with opaque colour (empty when none).
struct CullEntry {
    PixelBox bounds;
    PixelBox cover;
};

// What `a` keeps outside `b`: up to four boxes, appended to `out`.
void SubtractBox(const PixelBox& a, const PixelBox& b, std::vector<PixelBox>& out);

// The parts of each draw's bounds that no later draw paints over, in drawing order; none for
// a draw that is hidden. A draw is cut into at most `mostParts` boxes: past that the covers
// left are not taken out of it (it draws more than it must, never less).
std::vector<std::vector<PixelBox>> VisibleParts(std::span<const CullEntry> entries,
                                                std::size_t mostParts);

}  // namespace engine
