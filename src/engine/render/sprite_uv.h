#pragma once

#include "engine/sprite.h"
#include "engine/vec.h"

namespace engine {

// Texture coordinates of a sprite's rectangle: u across, v down, 0..1 over the texture.
struct SpriteUv {
    Vec2 topLeft;
    Vec2 bottomRight{1, 1};
};

inline SpriteUv UvOf(const Sprite& sprite) {
    if (!sprite.texture || sprite.texture->width() <= 0 || sprite.texture->height() <= 0)
        return {};
    const float w = static_cast<float>(sprite.texture->width());
    const float h = static_cast<float>(sprite.texture->height());
    const Rect r = sprite.rect;
    return {{r.x / w, r.y / h}, {(r.x + r.w) / w, (r.y + r.h) / h}};
}

}  // namespace engine
