#pragma once

#include <optional>

// Where the line frame lies on the 750 x 1334 UI canvas while the draw view shows: the
// line-frame origin in canvas pixels (y down) and canvas pixels per line-frame unit. With it a
// replay can trace an outline from outside the program.
struct DrawFrame {
    float originX = 0;
    float originY = 0;
    float scale = 0;
};

// Absent when no canvas is enabled, its drawing camera is hidden, or there is no UI canvas.
std::optional<DrawFrame> DrawFrameOnCanvas();
