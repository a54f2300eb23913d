/*
 * Keeps a built triangle mesh and hands it to the painter, rebuilding it on read only when it was
 * marked dirty or the rectangle's width or height differs from the last build.
 */
#include "engine/ui/mesh_graphic.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace engine {

void MeshGraphic::SetMesh(UiMesh mesh) {
    source_ = std::move(mesh);
    dirty_ = true;
}

void MeshGraphic::OnPopulateMesh(UiMesh& mesh) const {
    mesh = source_;
}

const UiMesh& MeshGraphic::mesh() const {
    const RectTransform* rt = rectTransform();
    UiRect r = rt ? rt->rect() : UiRect{};
    if (dirty_ || r.width != builtFor_.width || r.height != builtFor_.height) {
        built_.Clear();
        OnPopulateMesh(built_);
        builtFor_ = r;
        dirty_ = false;
        ++rebuilds_;
    }
    return built_;
}

void MeshGraphic::Paint(const UiPainter& painter) const {
    const UiMesh& m = mesh();
    // Each vertex starts with the draw colour, so a colour list shorter than the positions still
    // covers them all, and surplus colours are dropped.
    colors_.assign(m.positions.size(), drawColor());
    for (std::size_t i = 0; i < m.colors.size() && i < colors_.size(); ++i)
        colors_[i] = m.colors[i] * tint();
    painter.Triangles(nullptr, m.positions, colors_, m.indices);
}

}  // namespace engine
