#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "engine/vec.h"

namespace engine {

// Triangles with positions in the rectangle's local units (origin at the pivot).
struct UiMesh {
    std::vector<Vec2> positions;
    std::vector<Color> colors;  // per vertex; missing ones are the graphic's colour
    std::vector<int> indices;   // triples
    void Clear() {
        positions.clear();
        colors.clear();
        indices.clear();
    }
};

// A graphic that builds its own mesh. The mesh is rebuilt before it is next drawn (or read)
// after SetVerticesDirty, and when the rectangle's size changes. Derived graphics override
// OnPopulateMesh to fill it; the base uses the mesh given to SetMesh.
class MeshGraphic : public Graphic {
  public:
    void SetMesh(UiMesh mesh);
    void SetVerticesDirty() { dirty_ = true; }
    const UiMesh& mesh() const;
    // How many times the mesh was built (a cheap check that an unchanged mask is not rebuilt).
    int rebuildCount() const { return rebuilds_; }

    void Paint(const UiPainter& painter) const override;

  protected:
    virtual void OnPopulateMesh(UiMesh& mesh) const;

  private:
    UiMesh source_;
    mutable UiMesh built_;
    mutable bool dirty_ = true;
    mutable UiRect builtFor_;
    mutable int rebuilds_ = 0;
    mutable std::vector<Color> colors_;  // the drawn colours, kept to spare a fresh list a frame
};

}  // namespace engine
