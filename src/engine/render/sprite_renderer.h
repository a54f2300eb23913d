#pragma once

#include <optional>

#include "engine/render/renderer.h"
#include "engine/sprite.h"

namespace engine {

// A sprite drawn as a camera-facing quad at its object's position. Size in world units is
// the sprite's pixels / pixelsPerUnit times the object's world scale. The quad keeps the
// object's roll as the camera sees it (its up axis projected into the view), so a creature
// that tips over tips on screen.
//
// Facing: sprite art faces right. The picture is mirrored when the object's forward (+z)
// points to the camera's left, and, for an object whose forward lies along the view, when
// its right axis points to the camera's left. flipX mirrors once more.
class SpriteRenderer : public Renderer {
  public:
    std::optional<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // The point of the picture at the object's position, normalized from the lower left;
    // creatures stand on their feet with (0.5, foot line).
    Vec2 pivot{0.5f, 0.5f};

    // World size of the quad (before mirroring).
    Vec2 worldSize() const;
    // Whether the picture is drawn mirrored for this camera.
    bool MirroredFor(const Camera& camera) const;

    void AppendGeometry(const Camera& camera, WorldMesh& mesh) override;
};

}  // namespace engine
