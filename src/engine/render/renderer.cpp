/*
 * Appends quads to a world mesh and gives renderers their default depth-sorting point, the
 * object's position.
 */
#include "engine/render/renderer.h"

#include "engine/scene_object.h"

namespace engine {

void WorldMesh::AddQuad(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c,
                        const WorldVertex& d) {
    // Read before the insert: with 4 vertices present, the new indices run 4 to 7.
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

Vec3 Renderer::SortPoint() const {
    return gameObject().position();
}

}  // namespace engine
