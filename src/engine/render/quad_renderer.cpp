/*
 * Places a pivoted rectangle in world space as one tinted, optionally textured quad, and sorts it
 * by its middle.
 */
#include "engine/render/quad_renderer.h"

#include "engine/render/sprite_uv.h"
#include "engine/scene_object.h"

namespace engine {

void QuadRenderer::AppendGeometry(const Camera&, WorldMesh& mesh) {
    const Mat4 toWorld = gameObject().localToWorld();
    // With pivot.x 0.25 and size.x 4, left is -1 and right 3, keeping the pivot at the object's
    // origin.
    const float left = -pivot.x * size.x;
    const float bottom = -pivot.y * size.y;
    const float right = left + size.x;
    const float top = bottom + size.y;
    SpriteUv uv;
    if (sprite && sprite->texture) {
        // A non-owning pointer: the texture must outlive the mesh's use of it.
        mesh.texture = sprite->texture.get();
        uv = UvOf(*sprite);
    }
    auto corner = [&](float x, float y, float u, float v) {
        return WorldVertex{toWorld.TransformPoint({x, y, 0}), color, {u, v}};
    };
    mesh.AddQuad(corner(left, top, uv.topLeft.x, uv.topLeft.y),
                 corner(right, top, uv.bottomRight.x, uv.topLeft.y),
                 corner(right, bottom, uv.bottomRight.x, uv.bottomRight.y),
                 corner(left, bottom, uv.topLeft.x, uv.bottomRight.y));
}

Vec3 QuadRenderer::SortPoint() const {
    // Pivot (0, 0) with size (4, 2) gives (2, 1, 0); a centred pivot gives the origin.
    const Vec3 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0};
    return gameObject().localToWorld().TransformPoint(centre);
}

}  // namespace engine
