/*
 * Opaque-colour constants and conversions between SDL rectangles and pixel boxes.
 */
#pragma once

#include <SDL.h>

#include "platform/sdl/draw_culling.h"

// Small pieces the SDL device's files share.
namespace engine {

inline constexpr Uint8 kOpaque = 255;
inline constexpr SDL_Color kPlain{kOpaque, kOpaque, kOpaque, kOpaque};

inline bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Far edges are exclusive: {10, 20, 30, 40} becomes x 10 to 40, y 20 to 60.
inline PixelBox BoxOf(const SDL_Rect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

inline SDL_Rect RectOf(const PixelBox& b) {
    return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

}  // namespace engine
