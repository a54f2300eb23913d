#pragma once

#include "engine/render_device.h"
#include "engine/vec.h"

namespace engine {

// The portrait screen the game is made for; any other output shows it letterboxed.
inline constexpr Vec2 kReferenceScreenSize{750, 1334};

// The largest rectangle of `aspect`'s shape that fits centred in `output`, in whole pixels;
// what is left either side is margin (bars above and below, or left and right). An output
// within a pixel of the shape is taken whole, so rounding never leaves a one-pixel seam. A
// zero, negative or not finite size gives an empty rectangle at the origin.
Rect Letterbox(Vec2 output, Vec2 aspect);

// Where the game's portrait picture lies in an output of this size: the letterbox of the
// 750 x 1334 reference shape. Devices, input and replays all place the game by it.
Rect GameRect(Vec2 output);

}  // namespace engine
