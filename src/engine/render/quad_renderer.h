#pragma once

#include <optional>

#include "engine/render/renderer.h"
#include "engine/sprite.h"

namespace engine {

// A flat rectangle in its object's xy plane (backgrounds, the drawing plane): flat colour,
// or a sprite's picture tinted by the colour. Seen from both sides.
class QuadRenderer : public Renderer {
  public:
    Vec2 size{1, 1};  // in the object's units
    // The point of the rectangle at the object's origin, normalized from the lower left.
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    std::optional<Sprite> sprite;

    void AppendGeometry(const Camera& camera, WorldMesh& mesh) override;
    Vec3 SortPoint() const override;
};

}  // namespace engine
