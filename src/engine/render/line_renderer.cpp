#include "engine/render/line_renderer.h"

#include <stdexcept>
#include <string>

#include "engine/physics/vector_math.h"
#include "engine/scene_object.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, count));
    const Vec3 fill = positions_.empty() ? Vec3{} : positions_.back();
    positions_.resize(n, fill);
    Changed();
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("line has no point " + std::to_string(index) + " (" +
                                std::to_string(positionCount()) + " points)");
    positions_[static_cast<std::size_t>(index)] = position;
    Changed();
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("line has no point " + std::to_string(index) + " (" +
                                std::to_string(positionCount()) + " points)");
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vec3> positions) {
    positions_ = std::move(positions);
    Changed();
}

void LineRenderer::AddPosition(Vec3 position) {
    positions_.push_back(position);
    Changed();
}

float LineRenderer::FrameScale() const {
    if (useWorldSpace)
        return 1.0f;
    const Mat4 m = gameObject().localToWorld();
    const float scale = 0.5f * (Column(m, 0).Length() + Column(m, 1).Length());
    return scale > 1e-12f ? scale : 1.0f;
}

const LineMesh& LineRenderer::mesh() {
    // Widths are world units; the mesh is built in the points' frame.
    const float scale = FrameScale();
    const float start = startWidth / scale;
    const float end = endWidth / scale;
    if (builtVersion_ != version_ || builtStart_ != start || builtEnd_ != end) {
        BuildLineMesh(positions_, start, end, mesh_);
        builtVersion_ = version_;
        builtStart_ = start;
        builtEnd_ = end;
        ++meshBuilds_;
    }
    return mesh_;
}

void LineRenderer::AppendGeometry(const Camera&, WorldMesh& out) {
    const LineMesh& built = mesh();
    if (built.vertices.empty())
        return;
    const Mat4 toWorld = useWorldSpace ? Mat4::Identity() : gameObject().localToWorld();
    out.sealSeams = color.a >= 1.0f;
    const int first = static_cast<int>(out.vertices.size());
    out.vertices.reserve(out.vertices.size() + built.vertices.size());
    for (const Vec3& v : built.vertices)
        out.vertices.push_back({useWorldSpace ? v : toWorld.TransformPoint(v), color, {}});
    out.indices.reserve(out.indices.size() + built.indices.size());
    for (int i : built.indices)
        out.indices.push_back(first + i);
}

Vec3 LineRenderer::SortPoint() const {
    if (positions_.empty())
        return gameObject().position();
    Vec3 low = positions_.front(), high = positions_.front();
    for (const Vec3& p : positions_) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const Vec3 centre = (low + high) * 0.5f;
    return useWorldSpace ? centre : gameObject().localToWorld().TransformPoint(centre);
}

}  // namespace engine
