#pragma once

#include <optional>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/mat4.h"
#include "engine/physics/layers.h"
#include "engine/physics/ray.h"
#include "engine/render_device.h"
#include "engine/vec.h"

namespace engine {

class World;

// How one camera maps view space to output pixels, worked out once for many points.
struct ScreenMapping {
    Rect rect;  // the camera's part of the output, pixels
    bool orthographic = false;
    float halfHeight = 1;  // orthographic: half the view's height; perspective: tan(fov / 2)
    float aspect = 1;

    // Output pixels (x, y) and view depth (z).
    Vec3 ToScreen(Vec3 view) const;
};

// Sees the world from its object: looks along the object's +z with +y up (the object's
// rotation applies, its scale does not). View space is x right, y up, z forward, so a
// point's view depth is its distance in front of the camera along the view axis.
// Screen points are output pixels, origin top left, y down, over ScreenSize().
class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units (orthographic)
    // Draw order between cameras: lower depth draws first, so higher depth ends up on top.
    float depth = 0;
    LayerMask cullingMask = Layers::kEverything;
    // The part of the output it draws into, normalized (0..1), origin top left, y down.
    Rect rect{0, 0, 1, 1};
    // Fills its part of the output before drawing, when set.
    std::optional<Color> backgroundColor;
    // Main() prefers a camera marked main.
    bool isMain = false;

    // Its part of the output in pixels.
    Rect pixelRect() const;
    float aspect() const;
    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const;
    Vec3 forward() const;
    ScreenMapping screenMapping() const;

    // Output pixels (x, y) and view depth (z; negative behind the camera).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewToScreenPoint(Vec3 view) const;
    // The world point at screen (x, y) and view depth z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // A ray from the near plane through the screen point, in world space, unit direction.
    Ray ScreenPointToRay(Vec2 screenPixels) const;

    // The shown, enabled cameras of a world, lowest depth first (scene order on ties).
    static std::vector<Camera*> AllLive(const World& world);
    // The first live camera marked isMain, else the first live camera; absent when none.
    static Handle<Camera> Main(const World& world);
    static Handle<Camera> Main();
};

}  // namespace engine
