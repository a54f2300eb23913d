#pragma once

#include <cstdint>

#include "platform/sdl/pixel_box.h"

namespace engine {

// 32-bit pixels to scale: `pixels` at the corner of the texels scaled, `pitch` bytes a row.
struct StretchSource {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// Whether StretchLinear gives SDL's pixels in this build: SDL's software renderer scales with
// SSE2 where it has it, and its plain loop (which rounds twice) elsewhere; only the first is
// done here.
#if defined(__SSE2__)
inline constexpr bool kLinearStretchMatchesSdl = true;
#else
inline constexpr bool kLinearStretchMatchesSdl = false;
#endif

// The largest width or height scaled from or to: SDL's own limit is 65535, and fixed-point
// positions past this one would no longer fit its integers.
inline constexpr int kMostStretchSide = 16384;

// The pixels `part` (in the scaled picture's own pixels, inside width x height) of `from`
// scaled to width x height the way SDL's software renderer scales a picture with linear
// filtering, byte for byte, written with the part's corner at `out`, `outPitch` bytes a row.
// A pixel of the scaled picture depends only on where it is, so a part costs what it holds:
// what no one sees need not be scaled. False (nothing written) when the build cannot match
// SDL, a size is out of range or the part is not inside the picture.
bool StretchLinear(const StretchSource& from, int width, int height, PixelBox part,
                   std::uint8_t* out, int outPitch);

}  // namespace engine
