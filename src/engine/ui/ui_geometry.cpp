/*
 * Converts rectangles and points between an object's local space, its root canvas and the screen.
 * Local points go through the object's local-to-canvas matrix and then the canvas's own mapping;
 * the way back inverts that matrix. Results are optional, and empty when there is no canvas or
 * rectangle to work with or the matrix cannot be inverted.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

std::array<Vec2, 4> Corners(UiRect r) {
    return {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height},
            Vec2{r.x + r.width, r.y}};
}

Vec2 Apply(const Mat4& m, Vec2 p) {
    Vec3 q = m.TransformPoint({p.x, p.y, 0});
    return {q.x, q.y};
}

// An affine matrix whose x/y part cannot be inverted maps everything onto a line or a point.
bool Degenerate(const Mat4& m) {
    // Only the x/y part counts, since UI points have z = 0. A scale of 0 on either axis gives a
    // determinant of 0.
    float det = m.at(0, 0) * m.at(1, 1) - m.at(0, 1) * m.at(1, 0);
    return std::fabs(det) < 1e-12f;
}

// The axis-aligned bounds of a rectangle's corners after `map`.
template <class Map>
UiRect MappedBounds(UiRect r, Map map) {
    // The bounds start inside out, so the first corner replaces all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : Corners(r)) {
        Vec2 p = map(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::optional<Rect> ScreenRectOf(const SceneObject& object) {
    if (!object.activeInHierarchy())
        return std::nullopt;
    const Canvas* canvas = Canvas::RootOf(object);
    std::optional<UiRect> local = LocalRectOf(object);
    if (!canvas || !local)
        return std::nullopt;
    Mat4 m = LocalToCanvasOf(object);
    // All four corners are mapped because a rotated rectangle's extremes can lie at any of them;
    // the result is the upright box around it.
    UiRect b = MappedBounds(*local, [&](Vec2 c) { return canvas->CanvasToScreen(Apply(m, c)); });
    return Rect{b.x, b.y, b.width, b.height};
}

std::optional<Vec2> ScreenCenterOf(const SceneObject& object) {
    if (!object.activeInHierarchy())
        return std::nullopt;
    const Canvas* canvas = Canvas::RootOf(object);
    std::optional<UiRect> local = LocalRectOf(object);
    if (!canvas || !local)
        return std::nullopt;
    return canvas->CanvasToScreen(Apply(LocalToCanvasOf(object), local->center()));
}

std::optional<Vec2> CanvasToLocal(const Mat4& localToCanvas, Vec2 canvasPoint) {
    if (Degenerate(localToCanvas))
        return std::nullopt;
    return Apply(localToCanvas.InverseAffine(), canvasPoint);
}

std::optional<Vec2> ScreenToLocal(const SceneObject& object, Vec2 screenPoint) {
    const Canvas* canvas = Canvas::RootOf(object);
    if (!canvas)
        return std::nullopt;
    return CanvasToLocal(LocalToCanvasOf(object), canvas->ScreenToCanvas(screenPoint));
}

std::optional<UiRect> BoundsRelativeTo(const SceneObject& frame, const SceneObject& target) {
    std::optional<UiRect> local = LocalRectOf(target);
    // Both matrices lead to canvas space, so they can be combined only when the two objects share
    // a root canvas.
    if (!local || Canvas::RootOf(frame) != Canvas::RootOf(target))
        return std::nullopt;
    Mat4 toFrame = LocalToCanvasOf(frame);
    if (Degenerate(toFrame))
        return std::nullopt;
    // Applied right to left: target to canvas, then canvas to frame.
    Mat4 m = toFrame.InverseAffine() * LocalToCanvasOf(target);
    return MappedBounds(*local, [&](Vec2 c) { return Apply(m, c); });
}

bool RectContainsScreenPoint(const SceneObject& object, Vec2 screenPoint) {
    std::optional<UiRect> local = LocalRectOf(object);
    std::optional<Vec2> p = ScreenToLocal(object, screenPoint);
    // Testing in local space follows the rotated rectangle itself, not its upright screen bounds.
    // Whether the object is active is not checked here.
    return local && p && local->Contains(*p);
}

}  // namespace engine
