#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/render_device.h"
#include "engine/vec.h"

namespace engine {

class Camera;

// One corner of a world triangle.
struct WorldVertex {
    Vec3 position;
    Color color;
    Vec2 uv;
};

// Triangles in world space with one texture (none: flat colour).
struct WorldMesh {
    const Texture* texture = nullptr;
    std::vector<WorldVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        texture = nullptr;
        vertices.clear();
        indices.clear();
    }
    // Two triangles a b c, a c d.
    void AddQuad(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c,
                 const WorldVertex& d);
};

// Something drawn in the world. It is visible while its object is shown and it is enabled,
// and it sits on its object's layer, which cameras filter by their culling mask.
class Renderer : public Component {
  public:
    // Order among renderers at the same view depth: higher draws later, on top.
    int sortingOrder = 0;
    // When set, drawn only inside the screen rectangle that bounds this other renderer's
    // triangles as the camera sees them (ink stays on its card), whether that one is shown
    // or not; unset, or gone: not clipped.
    Handle<Renderer> clipTo;

    bool visible() const { return isActiveAndEnabled(); }
    // Appends this renderer's triangles, as this camera sees them, in world space.
    virtual void AppendGeometry(const Camera& camera, WorldMesh& mesh) = 0;
    // Untextured triangles this renderer keeps in output pixels for this camera, drawn as
    // they are, so a long stroke is not projected again every frame; nullopt: the usual way.
    struct KeptMesh {
        std::span<const Vertex2D> vertices;
        std::span<const int> indices;
    };
    virtual std::optional<KeptMesh> KeptScreenMesh(const Camera&) { return std::nullopt; }
    // Opaque untextured triangles in output pixels that a picture kept between frames can
    // hold for this camera (a stroke's ink): each is drawn into it once, and the picture is
    // shown every frame. LayerKey brings them up to date: a new version means that triangles
    // handed out before no longer hold (the camera moved, the stroke changed other than at
    // its end); nullopt: not now, draw the usual way. Renderers in a row with one colour
    // share a picture.
    struct LayerKey {
        std::uint64_t version = 0;
        Color color;
    };
    virtual std::optional<LayerKey> LayerVersion(const Camera&) { return std::nullopt; }
    // What to draw, after LayerVersion in the same frame: `fresh` are the triangles not handed
    // out before (all of them when `fromStart`: the picture is new or was cleared), which
    // stay as they are; `tail` the ones that may still change, drawn every frame on top and
    // never kept, each with its own corners.
    struct LayerMesh {
        std::span<const Vertex2D> vertices;
        std::span<const int> fresh;
        std::span<const Vertex2D> tailVertices;
        std::span<const int> tail;
    };
    virtual LayerMesh TakeLayerMesh(const Camera&, bool /*fromStart*/) { return {}; }
    // The world point whose view depth orders this renderer among the others.
    virtual Vec3 SortPoint() const;
};

}  // namespace engine
