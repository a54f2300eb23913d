#pragma once

#include <algorithm>

namespace engine {

// A rectangle of whole pixels, [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(const PixelBox& b) const {
        return x0 <= b.x0 && y0 <= b.y0 && x1 >= b.x1 && y1 >= b.y1;
    }
    PixelBox Intersect(const PixelBox& b) const {
        return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
    }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

}  // namespace engine
