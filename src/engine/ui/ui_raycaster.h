#pragma once

#include <optional>
#include <vector>

#include "engine/mat4.h"
#include "engine/render_device.h"
#include "engine/ui/ui_rect.h"
#include "engine/vec.h"

namespace engine {

class Canvas;
class Graphic;
class World;

// A shown graphic in drawing order, with the screen clip of the viewports above it.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    std::optional<Rect> clip;
    Mat4 localToCanvas;          // the graphic's local units to canvas units
    std::optional<UiRect> rect;  // its rectangle in local units (nullopt: no UI element)
};

// Every shown, enabled graphic under every shown root canvas, bottom first: canvases by
// sorting order (ties in scene order), within one depth-first in child order. The pointers
// are valid until the scene next changes.
std::vector<UiDrawItem> CollectUiGraphics(const World& world);

// The top-most graphic that takes a pointer at this output pixel: raycastTarget on, inside
// its rectangle and its clip, and accepted by its raycast filter. nullptr for a point outside
// the window or over nothing.
Graphic* RaycastUi(const World& world, Vec2 screenPoint);

}  // namespace engine
