#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/mat4.h"
#include "engine/render/line_mesh.h"
#include "engine/render/renderer.h"

namespace engine {

// A stroke through points with round joins and caps. The points are in world space, or in
// the object's frame when useWorldSpace is off; either way the stroke lies flat in that
// frame's xy plane. Widths are world units in both cases.
//
// The mesh follows the points lazily: points added at the end (AddPosition, or growing the
// count) only extend it, when the width is the same along the whole stroke; any other change
// of the points, the widths or the frame's scale builds it again. A frame without a change
// reuses it, and its world copy, as they are.
class LineRenderer : public Renderer {
  public:
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::White();
    // Output pixels an opaque line is drawn wider than its width, as the camera that draws it
    // sees them: the weight strokes had when they were drawn four times, a pixel apart, to
    // hide the software rasterizer's cracks.
    float padPixels = kPadPixels;
    static constexpr float kPadPixels = 1.27f;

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
    // How many times the mesh was built whole, and how many points extended it since
    // (tell the caches work).
    int meshBuilds() const { return meshBuilds_; }
    int meshExtensions() const { return meshExtensions_; }

    void AppendGeometry(const Camera& camera, WorldMesh& mesh) override;
    std::optional<KeptMesh> KeptScreenMesh(const Camera& camera) override;
    Vec3 SortPoint() const override;

  private:
    float FrameScale() const;  // world units per unit of the points' frame
    // Units of the points' frame per output pixel of this camera, about the line's middle;
    // 0 when the camera cannot see it.
    float FrameUnitsPerPixel(const Camera& camera, const Mat4& toWorld) const;
    void Pad(const Camera& camera, const Mat4& toWorld);
    void KnowBounds() const;
    // The points changed other than at the end.
    void Reshaped() {
        reshaped_ = true;
        boundsKnown_ = false;
    }

    std::vector<Vec3> positions_;
    LineMeshBuilder builder_;
    bool reshaped_ = true;
    std::size_t builtPoints_ = 0;  // how many of the points the mesh holds
    float builtStart_ = 0;
    float builtEnd_ = 0;
    float pad_ = 0;  // frame units added to the width
    int meshBuilds_ = 0;
    int meshExtensions_ = 0;

    // The mesh in world space as last drawn; its first worldKept_ vertices are still right.
    std::vector<WorldVertex> world_;
    std::size_t worldKept_ = 0;
    Mat4 worldFrame_;
    Color worldColor_;

    std::vector<Vertex2D> screen_;
    std::size_t screenKept_ = 0;
    std::array<float, 16> screenView_{};
    std::array<float, 16> screenFrame_{};
    Rect screenRect_;
    float screenHalf_ = 0, screenAspect_ = 0, screenNear_ = 0, screenFar_ = 0;
    bool screenOrtho_ = false;
    Color screenColor_;
    ObjectId screenCamera_;

    // Bounds of the points, for the draw order.
    mutable Vec3 low_, high_;
    mutable bool boundsKnown_ = false;
};

}  // namespace engine
