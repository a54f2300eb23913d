#pragma once

#include <cstdint>
#include <ostream>

#include "platform/sdl/sdl_render_device.h"

// One pixel's colour, without alpha, as an offscreen device's picture holds it.
struct Rgb {
    int r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// The pixel at x, y of an offscreen device's RGBA picture (as drawn by the last Present).
inline Rgb PixelOf(engine::SdlRenderDevice& device, int x, int y) {
    const SDL_Surface* s = device.surface();
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}
