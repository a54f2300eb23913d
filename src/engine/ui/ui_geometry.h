#pragma once

#include <optional>

#include "engine/mat4.h"
#include "engine/render_device.h"
#include "engine/ui/ui_rect.h"
#include "engine/vec.h"

namespace engine {

class SceneObject;

// Output-pixel bounds of the object's UI rectangle (origin top left, y down); nullopt when it
// is not a UI element under a canvas or is hidden.
std::optional<Rect> ScreenRectOf(const SceneObject& object);
// Output-pixel centre of the object's UI rectangle; nullopt as for ScreenRectOf.
std::optional<Vec2> ScreenCenterOf(const SceneObject& object);
// A canvas point in the local units of an element with this local-to-canvas matrix; nullopt
// when the matrix cannot be inverted (a scale of 0).
std::optional<Vec2> CanvasToLocal(const Mat4& localToCanvas, Vec2 canvasPoint);
// An output pixel in the object's local units; nullopt without a canvas above it or when its
// transform cannot be inverted (a scale of 0).
std::optional<Vec2> ScreenToLocal(const SceneObject& object, Vec2 screenPoint);
// The bounds of `target`'s rectangle in `frame`'s local units (both under the same canvas).
std::optional<UiRect> BoundsRelativeTo(const SceneObject& frame, const SceneObject& target);
// True when the pixel lies inside the object's rectangle (transformed with it).
bool RectContainsScreenPoint(const SceneObject& object, Vec2 screenPoint);

}  // namespace engine
