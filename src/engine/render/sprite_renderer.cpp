/*
 * Turns a sprite into one textured quad that lies in the camera's plane and is anchored at the
 * object's position. The object's matrix and the camera's give the quad's axes, and the matrix's
 * column lengths scale its size. Mirroring never moves the axes: it swaps texture coordinates and
 * reflects the pivot, so the corner order stays the same. Drawing and the mirroring query share
 * the same facing test and therefore agree.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/physics/vector_math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_uv.h"
#include "engine/scene_object.h"

namespace engine {
namespace {

Vec3 OntoPlane(Vec3 v, Vec3 normal) {
    // The normal must have unit length, or the wrong amount is removed.
    return v - normal * Dot(v, normal);
}

// The quad's axes in the camera's plane.
struct Frame {
    Vec3 right;
    Vec3 up;
};

Frame QuadFrame(const Mat4& object, const Camera& camera) {
    const Mat4 view = camera.cameraToWorldMatrix();
    const Vec3 camRight = Column(view, 0);
    const Vec3 camUp = Column(view, 1);
    const Vec3 camForward = Column(view, 2);
    // An object whose up axis points along the view leaves nothing after flattening, so the
    // camera's up stands in.
    const Vec3 up = NormalizedOr(OntoPlane(Column(object, 1), camForward), camUp);
    // Left-handed: right = up x forward.
    const Vec3 right = NormalizedOr(Cross(up, camForward), camRight);
    return {right, up};
}

Vec2 WorldSize(const Sprite& sprite, const Mat4& object) {
    if (sprite.pixelsPerUnit <= 0)
        return {};
    // Lengths drop the sign of a negative scale: 200 pixels at 100 per unit with x scale -1.5 is
    // still 3 units wide.
    return {sprite.rect.w / sprite.pixelsPerUnit * Column(object, 0).Length(),
            sprite.rect.h / sprite.pixelsPerUnit * Column(object, 1).Length()};
}

bool FacesLeft(const Mat4& object, const Frame& frame) {
    const Vec3 objectForward = NormalizedOr(Column(object, 2), {});
    // Between unit vectors this is the sine of the turn, so the 0.1 threshold is about 6 degrees;
    // below it the sign would be too unsteady to choose a side.
    const float across = Dot(objectForward, frame.right);
    // Forward mostly along the view (a flat, unturned sprite): the right axis decides.
    return std::fabs(across) > 0.1f ? across < 0 : Dot(Column(object, 0), frame.right) < 0;
}

}  // namespace

Vec2 SpriteRenderer::worldSize() const {
    return sprite ? WorldSize(*sprite, gameObject().localToWorld()) : Vec2{};
}

bool SpriteRenderer::MirroredFor(const Camera& camera) const {
    const Mat4 m = gameObject().localToWorld();
    return FacesLeft(m, QuadFrame(m, camera)) != flipX;
}

void SpriteRenderer::AppendGeometry(const Camera& camera, WorldMesh& mesh) {
    if (!sprite || !sprite->texture)
        return;
    const Mat4 m = gameObject().localToWorld();
    const Frame frame = QuadFrame(m, camera);
    const Vec2 size = WorldSize(*sprite, m);
    const Vec3 origin = m.Translation();
    SpriteUv uv = UvOf(*sprite);
    const bool mirrored = FacesLeft(m, frame) != flipX;
    if (mirrored)
        std::swap(uv.topLeft.x, uv.bottomRight.x);
    if (flipY)
        std::swap(uv.topLeft.y, uv.bottomRight.y);
    // The pivot is a point of the picture, so it mirrors with it.
    const float left = -(mirrored ? 1.0f - pivot.x : pivot.x) * size.x;
    // With height 2 and pivot.y 0.1, bottom is -0.2, or -1.8 when flipped; either way the same
    // point of the picture stays on the origin.
    const float bottom = -(flipY ? 1.0f - pivot.y : pivot.y) * size.y;
    auto corner = [&](float x, float y, float u, float v) {
        return WorldVertex{origin + frame.right * x + frame.up * y, color, {u, v}};
    };
    // The mesh holds a bare pointer, so the texture must outlive its use.
    mesh.texture = sprite->texture.get();
    mesh.AddQuad(corner(left, bottom + size.y, uv.topLeft.x, uv.topLeft.y),
                 corner(left + size.x, bottom + size.y, uv.bottomRight.x, uv.topLeft.y),
                 corner(left + size.x, bottom, uv.bottomRight.x, uv.bottomRight.y),
                 corner(left, bottom, uv.topLeft.x, uv.bottomRight.y));
}

}  // namespace engine
