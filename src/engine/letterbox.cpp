/*
 * Fits a shape into an output by comparing the two ratios through cross products, filling one
 * dimension and rounding the other to whole pixels.
 */
#include "engine/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Usable(Vec2 size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 1 && size.y >= 1;
}

}  // namespace

Rect Letterbox(Vec2 output, Vec2 aspect) {
    // The comparison is negated so that a NaN aspect is refused too.
    if (!Usable(output) || !(aspect.x > 0 && aspect.y > 0) || !std::isfinite(aspect.x / aspect.y))
        return {};
    const double width = std::floor(output.x);
    const double height = std::floor(output.y);
    double w = width;
    double h = height;
    // Narrower than the shape: full width, bars above and below; wider: full height.
    if (width * aspect.y <= height * aspect.x)
        h = std::max(1.0, std::round(width * aspect.y / aspect.x));
    else
        w = std::max(1.0, std::round(height * aspect.x / aspect.y));
    if (height - h <= 1)
        h = height;
    // An output of 1081 by 1920 for a 9 by 16 shape gives w = 1080; the single pixel left over is
    // absorbed and w becomes 1081.
    if (width - w <= 1)
        w = width;
    return {static_cast<float>(std::floor((width - w) / 2)),
            static_cast<float>(std::floor((height - h) / 2)), static_cast<float>(w),
            static_cast<float>(h)};
}

Rect GameRect(Vec2 output) {
    return Letterbox(output, kReferenceScreenSize);
}

}  // namespace engine
