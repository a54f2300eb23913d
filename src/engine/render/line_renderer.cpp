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
    return UpdateMesh(false);
}

const LineMesh& LineRenderer::UpdateMesh(bool endOnly) {
    // Widths are world units; the mesh is built in the points' frame.
    const float scale = FrameScale();
    const float start = startWidth / scale + pad_;
    const float end = endWidth / scale + pad_;
    // A width that changes along the length changes everywhere when the length grows.
    const bool extendable = !reshaped_ && (endOnly || !meshPartial_) && start == builtStart_ &&
                            end == builtEnd_ && (start == end || builtPoints_ == positions_.size());
    if (!extendable) {
        builder_.Build(positions_, start, end);
        reshaped_ = false;
        meshPartial_ = false;
        dropPending_ = false;
        builtPoints_ = positions_.size();
        builtStart_ = start;
        builtEnd_ = end;
        worldKept_ = 0;
        screenKept_ = 0;
        layerProjected_ = 0;
        ++meshBuilds_;
    } else if (builtPoints_ < positions_.size()) {
        // The new points replace the end's corners: every copy keeps what is fixed only.
        const std::size_t fixed = builder_.fixedVertices();
        worldKept_ = std::min(worldKept_, fixed);
        screenKept_ = std::min(screenKept_, fixed);
        layerProjected_ = std::min(layerProjected_, fixed);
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

LineRenderer::ScreenView LineRenderer::ViewOf(const Camera& camera, const Mat4& toWorld) const {
    const ScreenMapping mapping = camera.screenMapping();
    return {camera.worldToCameraMatrix().m,
            toWorld.m,
            mapping.rect,
            mapping.halfHeight,
            mapping.aspect,
            camera.nearClipPlane,
            camera.farClipPlane,
            mapping.orthographic,
            color,
            camera.id()};
}

bool LineRenderer::Project(const Camera& camera, const Mat4& toWorld, std::size_t from,
                           std::vector<Vertex2D>& out) const {
    const std::vector<Vec3>& corners = builder_.mesh().vertices;
    const Mat4 view = camera.worldToCameraMatrix();
    const ScreenMapping mapping = camera.screenMapping();
    const float ey = mapping.halfHeight * 4, ex = ey * mapping.aspect;
    out.resize(corners.size());
    for (std::size_t i = from; i < corners.size(); ++i) {
        const Vec3& v = corners[i];
        const Vec3 w = useWorldSpace ? v : toWorld.TransformPoint(v);
        const Vec3 p = view.TransformPoint(w);
        const float sx = mapping.orthographic ? ex : ex * p.z,
                    sy = mapping.orthographic ? ey : ey * p.z;
        if (!(p.z >= camera.nearClipPlane) || p.z > camera.farClipPlane || std::fabs(p.x) > sx ||
            std::fabs(p.y) > sy)
            return false;
        const Vec3 s = mapping.ToScreen(p);
        out[i] = {{s.x, s.y}, color, {}};
    }
    return true;
}

LineRenderer::Sight LineRenderer::SightOf(const Camera& camera, const Mat4& toWorld) const {
    if (positions_.empty())
        return Sight::Whole;
    KnowBounds();
    const float half = 0.5f * std::max(startWidth, endWidth) / FrameScale() + pad_;
    const Vec3 low = low_ - Vec3{half, half, 0}, high = high_ + Vec3{half, half, 0};
    const Mat4 view = camera.worldToCameraMatrix();
    const ScreenMapping mapping = camera.screenMapping();
    const float ey = mapping.halfHeight * 4, ex = ey * mapping.aspect;
    // Counts of corners beyond each side: near, far, left, right, below, above.
    std::array<int, 6> beyond{};
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y,
                          (i & 4) ? high.z : low.z};
        const Vec3 p = view.TransformPoint(useWorldSpace ? corner : toWorld.TransformPoint(corner));
        const float sx = mapping.orthographic ? ex : ex * p.z,
                    sy = mapping.orthographic ? ey : ey * p.z;
        beyond[0] += p.z < camera.nearClipPlane ? 1 : 0;
        beyond[1] += p.z > camera.farClipPlane ? 1 : 0;
        beyond[2] += p.x < -sx ? 1 : 0;
        beyond[3] += p.x > sx ? 1 : 0;
        beyond[4] += p.y < -sy ? 1 : 0;
        beyond[5] += p.y > sy ? 1 : 0;
    }
    if (std::all_of(beyond.begin(), beyond.end(), [](int n) { return n == 0; }))
        return Sight::Whole;
    // The sides' test holds in front of the camera only.
    if (beyond[0] > 0)
        return beyond[0] == 8 ? Sight::None : Sight::Part;
    return std::any_of(beyond.begin(), beyond.end(), [](int n) { return n == 8; }) ? Sight::None
                                                                                   : Sight::Part;
}

std::optional<Renderer::KeptMesh> LineRenderer::KeptScreenMesh(const Camera& camera) {
    const Mat4 toWorld = useWorldSpace ? Mat4::Identity() : gameObject().localToWorld();
    // Another camera whose view the stroke is far from (the game's camera, while the canvas
    // draws): nothing to build or project.
    if (SightOf(camera, toWorld) == Sight::None)
        return KeptMesh{};
    Pad(camera, toWorld);
    const LineMesh& built = mesh();
    const ScreenView now = ViewOf(camera, toWorld);
    if (!(now == screenView_)) {
        screenKept_ = 0;
        screenView_ = now;
    }
    if (!Project(camera, toWorld, screenKept_, screen_)) {
        screenKept_ = 0;
        return std::nullopt;  // cut at the view's edges: the usual way
    }
    screenKept_ = built.vertices.size();
    return KeptMesh{screen_, built.indices};
}

void LineRenderer::DropHandedOut() {
    if (!dropPending_)
        return;
    dropPending_ = false;
    const std::size_t gone = builder_.DropFixed();
    meshPartial_ = true;
    layerScreen_.erase(
        layerScreen_.begin(),
        layerScreen_.begin() + static_cast<std::ptrdiff_t>(std::min(gone, layerScreen_.size())));
    if (layerScreen_.capacity() > 2 * layerScreen_.size() + 256)
        layerScreen_.shrink_to_fit();
    layerProjected_ -= std::min(gone, layerProjected_);
    layerHanded_ = 0;
    // The whole mesh, should anyone ask, is another one.
    screenKept_ = 0;
    worldKept_ = 0;
}

std::optional<Renderer::LayerKey> LineRenderer::LayerVersion(const Camera& camera) {
    // See-through ink shows where its triangles overlap; only opaque ink can be kept.
    if (!(color.a >= 1.0f))
        return std::nullopt;
    const Mat4 toWorld = useWorldSpace ? Mat4::Identity() : gameObject().localToWorld();
    // Not this camera's to keep (the usual way draws nothing of it), or partly beyond the
    // guard band (the usual way cuts it).
    if (SightOf(camera, toWorld) != Sight::Whole)
        return std::nullopt;
    DropHandedOut();
    Pad(camera, toWorld);
    const ScreenView now = ViewOf(camera, toWorld);
    bool restart = !layerViewKnown_ || !(now == layerView_) || layerBuilds_ != meshBuilds_;
    // The triangles handed out are gone from the builder: starting over builds them again.
    if (restart && meshPartial_)
        reshaped_ = true;
    UpdateMesh(true);
    restart = restart || layerBuilds_ != meshBuilds_;
    if (restart) {
        ++layerVersion_;
        layerView_ = now;
        layerViewKnown_ = true;
        layerBuilds_ = meshBuilds_;
        layerHanded_ = 0;
        layerProjected_ = 0;
    }
    // Projected when taken: a row that is drawn the usual way this frame needs none of it.
    return LayerKey{layerVersion_, color};
}

Renderer::LayerMesh LineRenderer::TakeLayerMesh(const Camera& camera, bool fromStart) {
    if (fromStart && meshPartial_) {
        // A new picture wants every triangle: build them again, the same ones.
        reshaped_ = true;
        mesh();
        layerBuilds_ = meshBuilds_;
        layerProjected_ = 0;
    }
    // Every corner lies inside the guard band: LayerVersion saw the stroke's bounds there.
    const Mat4 toWorld = useWorldSpace ? Mat4::Identity() : gameObject().localToWorld();
    if (!Project(camera, toWorld, layerProjected_, layerScreen_)) {
        layerScreen_.clear();
        layerViewKnown_ = false;  // the next frame starts over
    }
    layerProjected_ = layerScreen_.size();
    if (fromStart)
        layerHanded_ = 0;
    const LineMesh& built = builder_.mesh();
    if (layerScreen_.size() != built.vertices.size())
        return {};  // not brought up to date this frame
    const std::size_t fixed = std::min(builder_.fixedIndices(), built.indices.size());
    const std::span<const int> all(built.indices);
    const std::span<const int> fresh =
        all.subspan(std::min(layerHanded_, fixed), fixed - std::min(layerHanded_, fixed));
    layerHanded_ = fixed;
    dropPending_ = true;
    // The tail with its own corners: a few, however long the stroke.
    tailVertices_.clear();
    tailIndices_.clear();
    if (fixed < built.indices.size()) {
        int first = built.indices[fixed];
        for (std::size_t i = fixed; i < built.indices.size(); ++i)
            first = std::min(first, built.indices[i]);
        tailVertices_.assign(layerScreen_.begin() + first, layerScreen_.end());
        for (std::size_t i = fixed; i < built.indices.size(); ++i)
            tailIndices_.push_back(built.indices[i] - first);
    }
    return {layerScreen_, fresh, tailVertices_, tailIndices_};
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
