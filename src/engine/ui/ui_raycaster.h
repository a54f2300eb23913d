#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/mat4.h"
#include "engine/render_device.h"
#include "engine/ui/ui_rect.h"
#include "engine/vec.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class SceneObject;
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

// Where one UI element lies: its local units to canvas units, its rectangle in local units
// (nullopt: no UI element) and the screen clip of the viewports above it and on it.
struct UiPlacing {
    Mat4 toCanvas = Mat4::Identity();
    std::optional<UiRect> rect;
    std::optional<Rect> clip;
};

// RaycastUi for one world, asked again and again: the tree is walked only when the world's
// make-up changed (World::structureVersion); otherwise only the elements on the way to the
// graphics that take pointers are placed again, from their current positions, rectangles and
// screen size, so the answer is always RaycastUi's. Must not outlive its world.
class UiHitTest {
  public:
    Graphic* At(const World& world, Vec2 screenPoint);
    // Walks of the tree so far.
    int walks() const { return walks_; }

    // What a walk keeps: the elements on the way to each graphic that takes pointers, parents
    // before children, and those graphics by canvas, bottom first.
    struct Node {
        const SceneObject* object = nullptr;
        const RectTransform* rect = nullptr;
        const Canvas* canvas = nullptr;
        int parent = -1;
        bool clips = false;       // a viewport, or masked
        bool canvasRoot = false;  // the canvas's own object
    };
    struct Target {
        Graphic* graphic = nullptr;
        int node = 0;
    };
    struct CanvasPart {
        const Canvas* canvas = nullptr;
        std::size_t firstTarget = 0;
        bool graphics = false;  // any shown graphic, taking pointers or not
    };
    struct Tree {
        std::vector<Node> nodes;
        std::vector<Target> targets;
        std::vector<CanvasPart> canvases;
    };

  private:
    Tree tree_;
    std::vector<UiPlacing> placed_;
    std::uint64_t version_ = 0;
    bool known_ = false;
    int walks_ = 0;
};

}  // namespace engine
