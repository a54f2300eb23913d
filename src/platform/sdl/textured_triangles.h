#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <span>

namespace engine {

// Rows of 32-bit pixels, `pitch` bytes apart.
template <class Byte>
struct PixelRowsOf {
    Byte* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};
using PixelRows = PixelRowsOf<std::uint8_t>;
using ConstPixelRows = PixelRowsOf<const std::uint8_t>;

// Textured triangles drawn into `target` pixel for pixel as SDL 2.26's software renderer
// draws them with SDL_RenderGeometry (scale 1, no clip, source without blending, both in one
// 32-bit format with 8-bit channels; `shifts` are where red, green, blue and alpha sit in a
// pixel). SDL finds each texel with two 64-bit divisions per pixel; here each row's span is
// found once and the texel steps along it by quotient and remainder, which gives the same
// integers. `indices` empty: the vertices in threes.
//
// False, with nothing drawn, for what SDL would draw another way (two triangles it takes for
// an upright rectangle, vertex colours that differ), for what it would reject, and where its
// integers could overflow; the caller then lets SDL draw.
bool DrawTexturedTriangles(ConstPixelRows source, PixelRows target,
                           std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                           const std::array<int, 4>& shifts);

}  // namespace engine
