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
//
// Drawn into a picture the device keeps (LayerVersion), an opaque stroke hands out each
// triangle once and then forgets it: while the camera holds still, a frame costs what is
// new, and a long stroke holds little more than its points. Anything else that asks for the
// whole mesh gets it built again.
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
    std::optional<LayerKey> LayerVersion(const Camera& camera) override;
    LayerMesh TakeLayerMesh(const Camera& camera, bool fromStart) override;
    Vec3 SortPoint() const override;

  private:
    // What the screen triangles of a camera depend on besides the points.
    struct ScreenView {
        std::array<float, 16> view{};
        std::array<float, 16> frame{};
        Rect rect;
        float half = 0, aspect = 0, near = 0, far = 0;
        bool ortho = false;
        Color color;
        ObjectId camera;
        bool operator==(const ScreenView&) const = default;
    };
    ScreenView ViewOf(const Camera& camera, const Mat4& toWorld) const;
    // Projects the mesh's corners from `from` on into `out`; false when one lies beyond the
    // view's guard band (such strokes are cut the usual way).
    bool Project(const Camera& camera, const Mat4& toWorld, std::size_t from,
                 std::vector<Vertex2D>& out) const;
    // Where the whole stroke, width and all, lies against the camera's view widened by its
    // guard band and its near and far planes: beyond one side (nothing of it would show),
    // wholly inside, or across.
    enum class Sight { None, Whole, Part };
    Sight SightOf(const Camera& camera, const Mat4& toWorld) const;
    // The layer's handed-out triangles and the corners only they used go.
    void DropHandedOut();
    float FrameScale() const;  // world units per unit of the points' frame
    // The mesh brought up to date; with `endOnly`, a builder that forgot what it handed out
    // (the layer has it) goes on from its end instead of being built whole.
    const LineMesh& UpdateMesh(bool endOnly);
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
    ScreenView screenView_;

    // The kept layer's side: the builder's corners in output pixels (numbered as the
    // builder's), how many are up to date, how many of the builder's indices were handed out.
    std::vector<Vertex2D> layerScreen_;
    std::size_t layerProjected_ = 0;
    std::size_t layerHanded_ = 0;
    std::uint64_t layerVersion_ = 0;
    int layerBuilds_ = -1;  // meshBuilds_ when the layer's triangles were last brought up to date
    bool layerViewKnown_ = false;
    ScreenView layerView_;
    bool dropPending_ = false;  // handed-out triangles still held, to go at the next frame
    bool meshPartial_ = false;  // the builder forgot triangles: the whole mesh must be built
    std::vector<Vertex2D> tailVertices_;
    std::vector<int> tailIndices_;

    // Bounds of the points, for the draw order.
    mutable Vec3 low_, high_;
    mutable bool boundsKnown_ = false;
};

}  // namespace engine
