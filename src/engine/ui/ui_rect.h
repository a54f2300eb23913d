#pragma once

#include "engine/vec.h"

namespace engine {

// A rectangle in UI units: x, y of the lower left corner (y up), width, height.
struct UiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(UiRect, UiRect) = default;
};

}  // namespace engine
