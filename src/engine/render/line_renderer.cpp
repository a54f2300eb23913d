#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/vector_math.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, count));
    if (n < builtPoints_)
        Reshaped();
    if (n < positions_.size())
        boundsKnown_ = false;
    // Copies of the last point add nothing to the bounds; the origin does.
    if (positions_.empty() && n > 0)
        boundsKnown_ = false;
    const Vec3 fill = positions_.empty() ? Vec3{} : positions_.back();
    positions_.resize(n, fill);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("line has no point " + std::to_string(index) + " (" +
                                std::to_string(positionCount()) + " points)");
    // A point the mesh does not hold yet may change freely.
    if (static_cast<std::size_t>(index) < builtPoints_)
        Reshaped();
    boundsKnown_ = false;
    positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("line has no point " + std::to_string(index) + " (" +
                                std::to_string(positionCount()) + " points)");
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vec3> positions) {
    positions_ = std::move(positions);
    Reshaped();
}

void LineRenderer::AddPosition(Vec3 position) {
    positions_.push_back(position);
    if (boundsKnown_) {
        low_ = {std::min(low_.x, position.x), std::min(low_.y, position.y),
                std::min(low_.z, position.z)};
        high_ = {std::max(high_.x, position.x), std::max(high_.y, position.y),
                 std::max(high_.z, position.z)};
    }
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
    const float start = startWidth / scale + pad_;
    const float end = endWidth / scale + pad_;
    // A width that changes along the length changes everywhere when the length grows.
    const bool extendable = !reshaped_ && start == builtStart_ && end == builtEnd_ &&
                            (start == end || builtPoints_ == positions_.size());
    if (!extendable) {
        builder_.Build(positions_, start, end);
        reshaped_ = false;
        builtPoints_ = positions_.size();
        builtStart_ = start;
        builtEnd_ = end;
        worldKept_ = 0;
        ++meshBuilds_;
    } else if (builtPoints_ < positions_.size()) {
        worldKept_ = std::min(worldKept_, builder_.fixedVertices());
        for (std::size_t i = builtPoints_; i < positions_.size(); ++i)
            builder_.Add(positions_[i], start * 0.5f);
        meshExtensions_ += static_cast<int>(positions_.size() - builtPoints_);
        builtPoints_ = positions_.size();
    }
    return builder_.mesh();
}

float LineRenderer::FrameUnitsPerPixel(const Camera& camera, const Mat4& toWorld) const {
    if (positions_.empty())
        return 0;
    KnowBounds();
    const Vec3 centre = (low_ + high_) * 0.5f;
    const Vec3 at = camera.WorldToScreenPoint(toWorld.TransformPoint(centre));
    const Vec3 x = camera.WorldToScreenPoint(toWorld.TransformPoint(centre + Vec3{1, 0, 0}));
    const Vec3 y = camera.WorldToScreenPoint(toWorld.TransformPoint(centre + Vec3{0, 1, 0}));
    if (!(at.z > 0))
        return 0;
    const auto pixels = [&](Vec3 p) { return std::hypot(p.x - at.x, p.y - at.y); };
    const float perUnit = 0.5f * (pixels(x) + pixels(y));
    return std::isfinite(perUnit) && perUnit > 1e-6f ? 1.0f / perUnit : 0.0f;
}

void LineRenderer::Pad(const Camera& camera, const Mat4& toWorld) {
    const float pad = color.a >= 1.0f ? padPixels * FrameUnitsPerPixel(camera, toWorld) : 0.0f;
    // Rounding moves the middle's scale a little as points come: only a real change (another
    // camera, a zoom) builds the mesh again.
    if (std::fabs(pad - pad_) > 0.01f * std::max(pad, pad_)) {
        pad_ = pad;
        reshaped_ = true;
    }
}

std::optional<Renderer::KeptMesh> LineRenderer::KeptScreenMesh(const Camera& camera) {
    const Mat4 toWorld = useWorldSpace ? Mat4::Identity() : gameObject().localToWorld();
    Pad(camera, toWorld);
    const std::size_t fixed = builder_.fixedVertices();
    const int builds = meshBuilds_;
    const LineMesh& built = mesh();
    if (meshBuilds_ != builds)
        screenKept_ = 0;
    else
        screenKept_ = std::min(screenKept_, std::min(fixed, built.vertices.size()));
    const Mat4 view = camera.worldToCameraMatrix();
    const ScreenMapping mapping = camera.screenMapping();
    if (view.m != screenView_ || toWorld.m != screenFrame_ || !(mapping.rect == screenRect_) ||
        mapping.halfHeight != screenHalf_ || mapping.aspect != screenAspect_ ||
        mapping.orthographic != screenOrtho_ || camera.nearClipPlane != screenNear_ ||
        camera.farClipPlane != screenFar_ || !(color == screenColor_) ||
        camera.id() != screenCamera_) {
        screenKept_ = 0;
        screenView_ = view.m;
        screenFrame_ = toWorld.m;
        screenRect_ = mapping.rect;
        screenHalf_ = mapping.halfHeight;
        screenAspect_ = mapping.aspect;
        screenOrtho_ = mapping.orthographic;
        screenNear_ = camera.nearClipPlane;
        screenFar_ = camera.farClipPlane;
        screenColor_ = color;
        screenCamera_ = camera.id();
    }
    const float ey = mapping.halfHeight * 4, ex = ey * mapping.aspect;
    screen_.resize(built.vertices.size());
    for (std::size_t i = screenKept_; i < built.vertices.size(); ++i) {
        const Vec3& v = built.vertices[i];
        const Vec3 w = useWorldSpace ? v : toWorld.TransformPoint(v);
        const Vec3 p = view.TransformPoint(w);
        const float sx = mapping.orthographic ? ex : ex * p.z,
                    sy = mapping.orthographic ? ey : ey * p.z;
        if (!(p.z >= camera.nearClipPlane) || p.z > camera.farClipPlane || std::fabs(p.x) > sx ||
            std::fabs(p.y) > sy) {
            screenKept_ = 0;
            return std::nullopt;  // cut at the view's edges: the usual way
        }
        const Vec3 s = mapping.ToScreen(p);
        screen_[i] = {{s.x, s.y}, color, {}};
    }
    screenKept_ = built.vertices.size();
    return KeptMesh{screen_, built.indices};
}

void LineRenderer::AppendGeometry(const Camera& camera, WorldMesh& out) {
    const Mat4 toWorld = useWorldSpace ? Mat4::Identity() : gameObject().localToWorld();
    Pad(camera, toWorld);
    const LineMesh& built = mesh();
    if (built.vertices.empty())
        return;
    if (toWorld.m != worldFrame_.m || color != worldColor_) {
        worldKept_ = 0;
        worldFrame_ = toWorld;
        worldColor_ = color;
    }
    world_.resize(built.vertices.size());
    for (std::size_t i = worldKept_; i < built.vertices.size(); ++i) {
        const Vec3& v = built.vertices[i];
        world_[i] = {useWorldSpace ? v : toWorld.TransformPoint(v), color, {}};
    }
    worldKept_ = built.vertices.size();
    const int first = static_cast<int>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), world_.begin(), world_.end());
    if (first == 0) {
        out.indices.insert(out.indices.end(), built.indices.begin(), built.indices.end());
        return;
    }
    out.indices.reserve(out.indices.size() + built.indices.size());
    for (int i : built.indices)
        out.indices.push_back(first + i);
}

void LineRenderer::KnowBounds() const {
    if (boundsKnown_ || positions_.empty())
        return;
    low_ = high_ = positions_.front();
    for (const Vec3& p : positions_) {
        low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y), std::min(low_.z, p.z)};
        high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y), std::max(high_.z, p.z)};
    }
    boundsKnown_ = true;
}

Vec3 LineRenderer::SortPoint() const {
    if (positions_.empty())
        return gameObject().position();
    KnowBounds();
    const Vec3 centre = (low_ + high_) * 0.5f;
    return useWorldSpace ? centre : gameObject().localToWorld().TransformPoint(centre);
}

}  // namespace engine
