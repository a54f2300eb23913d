#pragma once

#include <vector>

#include "engine/render/line_mesh.h"
#include "engine/render/renderer.h"

namespace engine {

// A stroke through points with round joins and caps. The points are in world space, or in
// the object's frame when useWorldSpace is off; either way the stroke lies flat in that
// frame's xy plane. Widths are world units in both cases. The mesh is rebuilt only when the
// points, the widths or the frame's scale change.
class LineRenderer : public Renderer {
  public:
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::White();

    void SetWidth(float width) { startWidth = endWidth = width; }

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the last point (the origin when empty), or drops points.
    void SetPositionCount(int count);
    // Throws std::out_of_range with the index for a point that does not exist.
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> positions);
    void AddPosition(Vec3 position);
    const std::vector<Vec3>& positions() const { return positions_; }

    // The stroke's triangles in the frame of its points, brought up to date.
    const LineMesh& mesh();
    // How many times the mesh has been built (tells the cache works).
    int meshBuilds() const { return meshBuilds_; }

    void AppendGeometry(const Camera& camera, WorldMesh& mesh) override;
    Vec3 SortPoint() const override;

  private:
    float FrameScale() const;  // world units per unit of the points' frame
    void Changed() { ++version_; }

    std::vector<Vec3> positions_;
    LineMesh mesh_;
    std::uint64_t version_ = 1;
    std::uint64_t builtVersion_ = 0;
    float builtStart_ = 0;
    float builtEnd_ = 0;
    int meshBuilds_ = 0;
};

}  // namespace engine
