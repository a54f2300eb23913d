#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    // A zero-sized window (minimised) scales by 1 instead of dividing by zero.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution_.x <= 0 ||
        referenceResolution_.y <= 0)
        return 1;
    float logWidth = std::log2(screen.x / referenceResolution_.x);
    float logHeight = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

}  // namespace engine
