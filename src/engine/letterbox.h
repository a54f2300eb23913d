#pragma once

#include "engine/reference_screen.h"
#include "engine/render_device.h"
#include "engine/vec.h"

namespace engine {

// The largest rectangle of `aspect`'s shape that fits centred in `output`, in whole pixels;
// what is left either side is margin (bars above and below, or left and right). An output
// within a pixel of the shape is taken whole, so rounding never leaves a one-pixel seam. A
// zero, negative or not finite size gives an empty rectangle at the origin.
Rect Letterbox(Vec2 output, Vec2 aspect);

// Where the game's portrait picture lies in an output of this size: the letterbox of the
// reference screen's shape. Devices, input and replays all place the game by it.
Rect GameRect(Vec2 output);

}  // namespace engine
