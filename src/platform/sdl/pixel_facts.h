#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/pixel_box.h"

namespace engine {

// What a picture's pixels let the device skip, worked out once when its texture is made:
// an opaque picture needs no blending, a see-through one no drawing, a one-colour one is a
// fill.
struct PixelFacts {
    bool opaque = false;                                 // every pixel has alpha 255
    bool transparent = false;                            // every pixel has alpha 0
    std::optional<std::array<std::uint8_t, 4>> uniform;  // every pixel is this RGBA
    // The longest run of opaque pixels in each row, [first, end); empty when opaque.
    struct Run {
        int first = 0;
        int end = 0;
    };
    std::vector<Run> opaqueRuns;

    // Whether every pixel of the rectangle is opaque (rectangles outside the picture are not).
    bool OpaqueIn(int x, int y, int w, int h) const;
};

// The largest rectangle of fully opaque pixels of RGBA bytes; empty when none.
PixelBox LargestOpaqueBox(const std::uint8_t* rgba, int width, int height, int pitch);

// Reads RGBA bytes (R, G, B, A in memory order), rows `pitch` bytes apart.
PixelFacts ReadPixelFacts(const std::uint8_t* rgba, int width, int height, int pitch);

}  // namespace engine
