/*
 * Works out where the line frame appears on the UI canvas by projecting two of its points through
 * the drawing camera. The result holds only for the moment of the call, since it depends on the
 * current transforms, camera and canvas size.
 */
#include "drawing/draw_frame.h"

#include "drawing/draw_canvas.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "framework/fw.h"

namespace {

// Output pixels to canvas pixels, origin top left, y down.
engine::Vec2 ToCanvasPixels(const engine::Canvas& canvas, engine::Vec3 screen) {
    // ScreenToCanvas measures from the canvas centre with y up. On a 750 x 1334 canvas, (0, 0)
    // becomes (375, 667) and (-375, 667) becomes (0, 0).
    const engine::Vec2 c = canvas.ScreenToCanvas({screen.x, screen.y});
    const engine::Vec2 size = canvas.size();
    return {c.x + size.x / 2, size.y / 2 - c.y};
}

}  // namespace

std::optional<DrawFrame> DrawFrameOnCanvas() {
    const DrawCanvas* drawCanvas = DrawCanvas::I.Get();
    if (!drawCanvas)
        return std::nullopt;
    const engine::Camera* camera = drawCanvas->mainCamera.Get();
    const engine::SceneObject* lineParent = drawCanvas->lineParent.Get();
    if (!camera || !camera->isActiveAndEnabled() || !lineParent)
        return std::nullopt;
    const engine::Canvas* canvas =
        Fw::canvas ? Fw::canvas.Get() : drawCanvas->world().FindObjectOfType<engine::Canvas>();
    if (!canvas)
        return std::nullopt;

    // A long baseline keeps the scale exact to many digits.
    constexpr float kBaseline = 100;
    const engine::Mat4 toWorld = lineParent->localToWorld();
    const engine::Vec3 origin = camera->WorldToScreenPoint(toWorld.TransformPoint({}));
    const engine::Vec3 side = camera->WorldToScreenPoint(toWorld.TransformPoint({kBaseline, 0, 0}));
    // A point at or behind the camera has no usable screen position.
    if (origin.z <= 0)
        return std::nullopt;
    const engine::Vec2 o = ToCanvasPixels(*canvas, origin);
    const engine::Vec2 s = ToCanvasPixels(*canvas, side);
    // If the two points, 100 units apart, land 50 canvas pixels apart, the scale is 0.5. Only the
    // x axis is measured.
    return DrawFrame{o.x, o.y, (s - o).Length() / kBaseline};
}
