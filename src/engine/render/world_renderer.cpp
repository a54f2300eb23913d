#include "engine/render/world_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/physics/live_components.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace engine {
namespace {

struct ViewVertex {
    Vec3 view;
    Color color;
    Vec2 uv;
};

ViewVertex Between(const ViewVertex& a, const ViewVertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {Lerp(a.view, b.view, t),
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)},
            {mix(a.uv.x, b.uv.x), mix(a.uv.y, b.uv.y)}};
}

// A plane of view space, a * x + b * y + c * z + d >= 0 on the side that is kept.
struct ClipPlane {
    float a = 0, b = 0, c = 0, d = 0;
    float Distance(Vec3 v) const { return a * v.x + b * v.y + c * v.z + d; }
};

using ViewPlanes = std::array<ClipPlane, 5>;

// The near plane, and the sides of the view widened by a guard band: far enough out that
// nothing visible is cut, near enough that no projected corner runs off to a coordinate
// the rasterizer cannot hold (a floor running under the camera would otherwise reach
// millions of pixels).
ViewPlanes PlanesOf(const Camera& camera, const ScreenMapping& mapping) {
    constexpr float kGuard = 4;
    const float near = camera.nearClipPlane;
    const float ey = mapping.halfHeight * kGuard;
    const float ex = ey * mapping.aspect;
    if (camera.orthographic)
        return {{{0, 0, 1, -near}, {-1, 0, 0, ex}, {1, 0, 0, ex}, {0, -1, 0, ey}, {0, 1, 0, ey}}};
    return {{{0, 0, 1, -near}, {-1, 0, ex, 0}, {1, 0, ex, 0}, {0, -1, ey, 0}, {0, 1, ey, 0}}};
}

// Cuts a convex polygon by one plane, keeping the inner side.
void ClipPolygon(const std::vector<ViewVertex>& in, const ClipPlane& plane,
                 std::vector<ViewVertex>& out) {
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ViewVertex& a = in[i];
        const ViewVertex& b = in[(i + 1) % n];
        const float da = plane.Distance(a.view);
        const float db = plane.Distance(b.view);
        if (da >= 0)
            out.push_back(a);
        if ((da >= 0) != (db >= 0))
            out.push_back(Between(a, b, da / (da - db)));
    }
}

bool Inside(const ViewPlanes& planes, Vec3 v) {
    for (const ClipPlane& p : planes) {
        if (p.Distance(v) < 0)
            return false;
    }
    return true;
}

// What one camera's drawing needs from it, worked out once per camera and frame.
struct CameraView {
    explicit CameraView(const Camera& camera)
        : worldToCamera(camera.worldToCameraMatrix()),
          mapping(camera.screenMapping()),
          planes(PlanesOf(camera, mapping)),
          far(camera.farClipPlane),
          cullingMask(camera.cullingMask) {}

    Mat4 worldToCamera;
    ScreenMapping mapping;
    ViewPlanes planes;
    float far;
    LayerMask cullingMask;
};

Vertex2D ToScreen(const ScreenMapping& mapping, const ViewVertex& v) {
    const Vec3 s = mapping.ToScreen(v.view);
    return {{s.x, s.y}, v.color, v.uv};
}

void FillBackground(const Camera& camera, RenderDevice& device) {
    const Rect r = camera.pixelRect();
    const Color c = *camera.backgroundColor;
    const std::array<Vertex2D, 4> quad{
        Vertex2D{{r.x, r.y}, c, {}}, Vertex2D{{r.x + r.w, r.y}, c, {}},
        Vertex2D{{r.x + r.w, r.y + r.h}, c, {}}, Vertex2D{{r.x, r.y + r.h}, c, {}}};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    device.DrawGeometry(nullptr, quad, indices);
}

// Projects a world mesh through a camera into output triangles, cut at the near plane and
// the guard band.
void ProjectMesh(const CameraView& camera, const WorldMesh& mesh, std::vector<Vertex2D>& vertices,
                 std::vector<int>& indices) {
    const Mat4& view = camera.worldToCamera;
    const float far = camera.far;
    const ScreenMapping& mapping = camera.mapping;
    const ViewPlanes& planes = camera.planes;
    // Scratch kept between calls: a stroke's few thousand vertices would otherwise cost
    // fresh pages every frame.
    thread_local std::vector<ViewVertex> inView;
    thread_local std::vector<char> inside;
    thread_local std::vector<int> screenIndex;
    inView.clear();
    inside.clear();
    for (const WorldVertex& v : mesh.vertices) {
        inView.push_back({view.TransformPoint(v.position), v.color, v.uv});
        inside.push_back(Inside(planes, inView.back().view) ? 1 : 0);
    }
    // Vertices of whole triangles are shared; only cut triangles make new ones.
    screenIndex.assign(inView.size(), -1);
    auto shared = [&](int i) {
        int& slot = screenIndex[static_cast<std::size_t>(i)];
        if (slot < 0) {
            slot = static_cast<int>(vertices.size());
            vertices.push_back(ToScreen(mapping, inView[static_cast<std::size_t>(i)]));
        }
        return slot;
    };
    std::vector<ViewVertex> polygon, cut;
    const auto n = static_cast<int>(inView.size());
    const std::size_t count = mesh.indices.size() / 3 * 3;
    for (std::size_t t = 0; t < count; t += 3) {
        const int ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n)
            continue;
        const auto at = [&](int i) -> const ViewVertex& {
            return inView[static_cast<std::size_t>(i)];
        };
        if (at(ia).view.z > far && at(ib).view.z > far && at(ic).view.z > far)
            continue;
        const auto in = [&](int i) { return inside[static_cast<std::size_t>(i)] != 0; };
        if (in(ia) && in(ib) && in(ic)) {
            indices.insert(indices.end(), {shared(ia), shared(ib), shared(ic)});
            continue;
        }
        polygon = {at(ia), at(ib), at(ic)};
        for (const ClipPlane& plane : planes) {
            ClipPolygon(polygon, plane, cut);
            polygon.swap(cut);
            if (polygon.size() < 3)
                break;
        }
        if (polygon.size() < 3)
            continue;
        const int first = static_cast<int>(vertices.size());
        for (const ViewVertex& v : polygon)
            vertices.push_back(ToScreen(mapping, v));
        for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k)
            indices.insert(indices.end(), {first, first + k, first + k + 1});
    }
}

// The screen rectangle within the viewport that bounds a renderer's triangles; empty when
// none of them is in view.
Rect ScreenBounds(const Camera& camera, const CameraView& view, Renderer& target, Rect viewport) {
    thread_local WorldMesh mesh;
    thread_local std::vector<Vertex2D> vertices;
    thread_local std::vector<int> indices;
    mesh.Clear();
    vertices.clear();
    indices.clear();
    target.AppendGeometry(camera, mesh);
    ProjectMesh(view, mesh, vertices, indices);
    if (indices.empty())
        return {viewport.x, viewport.y, 0, 0};
    Vec2 low = vertices.front().position, high = low;
    for (const Vertex2D& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    // Whole pixels inside the bounds: a pixel the card's edge only grazes shows the frame
    // around it, not ink.
    const float x0 = std::max(std::ceil(low.x), viewport.x);
    const float y0 = std::max(std::ceil(low.y), viewport.y);
    const float x1 = std::min(std::floor(high.x), viewport.x + viewport.w);
    const float y1 = std::min(std::floor(high.y), viewport.y + viewport.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The clip rectangles of one camera's frame: each clipping renderer is projected once, however
// many renderers it clips (every stroke of a drawing shares one card).
class ClipRects {
  public:
    ClipRects(const Camera& camera, const CameraView& view, Rect viewport)
        : camera_(camera), view_(view), viewport_(viewport) {}

    Rect For(const Renderer& r) {
        Renderer* target = r.clipTo.Get();
        if (!target)
            return viewport_;
        for (const auto& [known, rect] : known_) {
            if (known == target)
                return rect;
        }
        known_.emplace_back(target, ScreenBounds(camera_, view_, *target, viewport_));
        return known_.back().second;
    }

  private:
    const Camera& camera_;
    const CameraView& view_;
    Rect viewport_;
    std::vector<std::pair<const Renderer*, Rect>> known_;
};

// The renderers one camera draws, in drawing order.
std::vector<Renderer*> RenderersInDrawOrder(const CameraView& camera,
                                            const std::vector<Renderer*>& candidates) {
    struct Entry {
        long long depthKey;
        int sortingOrder;
        Renderer* renderer;
    };
    std::vector<Entry> entries;
    for (Renderer* r : candidates) {
        if (!r->visible() || !Layers::Contains(camera.cullingMask, r->gameObject().layer()))
            continue;
        const float depth = camera.worldToCamera.TransformPoint(r->SortPoint()).z;
        entries.push_back({std::llround(static_cast<double>(depth) * 1000.0), r->sortingOrder, r});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.depthKey != b.depthKey)
            return a.depthKey > b.depthKey;  // far first
        return a.sortingOrder < b.sortingOrder;
    });
    std::vector<Renderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries)
        out.push_back(e.renderer);
    return out;
}

// Ink kept between frames: for each camera, each row of renderers in drawing order that a
// layer can hold (one colour, one clip) has its own layer. A frame draws into it only what
// is new, shows it, and draws the rows' tails on top.
class InkLayers : public RenderDevice::KeptState {
  public:
    // Whether the device keeps layers at all.
    explicit InkLayers(bool available) : available_(available) {}
    bool available() const { return available_; }
    // Draws the row of renderers that starts at `first`, if it can be kept; returns the index
    // after the row, or `first` when it is drawn the usual way.
    std::size_t DrawRow(const Camera& camera, const std::vector<Renderer*>& order,
                        std::size_t first, ClipRects& clips, Rect clip, RenderDevice& device);
    // A frame of this world begins and ends: layers no row used go.
    void Begin() { ++frame_; }
    void End(const World& world);

  private:
    struct Member {
        ObjectId renderer;
        std::uint64_t version = 0;
        friend bool operator==(const Member&, const Member&) = default;
    };
    struct Layer {
        ObjectId camera;
        int row = 0;
        const World* world = nullptr;
        std::shared_ptr<Texture> texture;
        Rect clip;
        Color color;
        std::vector<Member> members;
        std::vector<Member> seen;              // the row as it was last frame
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // where ink was drawn, in game pixels
        bool inked = false;
        std::uint64_t frame = 0;
    };
    Layer& For(const Camera& camera, int row);
    // The renderer's LayerVersion, asked once a frame: a row the layers do not take is
    // looked at again from its next renderer, and a row ends on a renderer that starts the
    // next one.
    std::optional<Renderer::LayerKey> KeyOf(const Camera& camera,
                                            const std::vector<Renderer*>& order, std::size_t i);

    bool available_;
    std::vector<Layer> layers_;
    std::uint64_t frame_ = 0;
    ObjectId camera_;
    int row_ = 0;                  // rows of the current camera so far
    std::vector<Member> members_;  // the row being drawn, kept for its buffer
    // LayerVersion of order[keysFrom_ + k] for the camera keysCamera_ in the frame keysFrame_.
    std::vector<std::optional<Renderer::LayerKey>> keys_;
    std::size_t keysFrom_ = 0;
    ObjectId keysCamera_;
    std::uint64_t keysFrame_ = 0;
};

std::optional<Renderer::LayerKey> InkLayers::KeyOf(const Camera& camera,
                                                   const std::vector<Renderer*>& order,
                                                   std::size_t i) {
    const bool sameRun = keysCamera_ == camera.id() && keysFrame_ == frame_ && i >= keysFrom_ &&
                         i <= keysFrom_ + keys_.size();
    if (!sameRun) {
        keys_.clear();
        keysFrom_ = i;
        keysCamera_ = camera.id();
        keysFrame_ = frame_;
    }
    if (i < keysFrom_ + keys_.size())
        return keys_[i - keysFrom_];
    keys_.push_back(order[i]->LayerVersion(camera));
    return keys_.back();
}

InkLayers::Layer& InkLayers::For(const Camera& camera, int row) {
    for (Layer& l : layers_) {
        if (l.camera == camera.id() && l.row == row)
            return l;
    }
    Layer& l = layers_.emplace_back();
    l.camera = camera.id();
    l.row = row;
    l.world = &camera.world();
    return l;
}

std::size_t InkLayers::DrawRow(const Camera& camera, const std::vector<Renderer*>& order,
                               std::size_t first, ClipRects& clips, Rect clip,
                               RenderDevice& device) {
    const std::optional<Renderer::LayerKey> key = KeyOf(camera, order, first);
    if (!key)
        return first;
    std::vector<Member>& members = members_;
    members.clear();
    members.push_back({order[first]->id(), key->version});
    std::size_t end = first + 1;
    for (; end < order.size(); ++end) {
        Renderer& r = *order[end];
        if (clips.For(r) != clip)
            break;
        const std::optional<Renderer::LayerKey> next = KeyOf(camera, order, end);
        if (!next || next->color != key->color)
            break;
        members.push_back({r.id(), next->version});
    }
    if (camera.id() != camera_) {
        camera_ = camera.id();
        row_ = 0;
    }
    Layer& layer = For(camera, row_++);
    layer.frame = frame_;
    const Vec2 size = device.gameSize();
    if (!layer.texture || static_cast<float>(layer.texture->width()) != size.x ||
        static_cast<float>(layer.texture->height()) != size.y) {
        layer.texture = device.CreateLayer();
        layer.members.clear();
        layer.inked = false;
        if (!layer.texture)
            return first;
    }
    // What the layer holds still holds when its row's renderers are the same ones,
    // unchanged; renderers that joined at the end only add.
    bool same =
        layer.clip == clip && layer.color == key->color && layer.members.size() <= members.size();
    for (std::size_t i = 0; same && i < layer.members.size(); ++i)
        same = layer.members[i] == members[i];
    // A row that changes every frame (a camera moving, a point moved inside a stroke) would
    // clear and fill its layer every frame: it is drawn the usual way until it holds still.
    // A row seen for the first time starts its layer at once.
    const bool settled = layer.seen.empty() || members == layer.seen;
    layer.seen = members;
    if (!same && !settled)
        return first;
    if (!same) {
        device.ClearLayer(*layer.texture);
        layer.members.clear();
        layer.inked = false;
        layer.clip = clip;
        layer.color = key->color;
    }
    thread_local std::vector<Vertex2D> tailVertices;
    thread_local std::vector<int> tailIndices;
    tailVertices.clear();
    tailIndices.clear();
    for (std::size_t i = 0; i < members.size(); ++i) {
        Renderer& r = *order[first + i];
        const Renderer::LayerMesh mesh = r.TakeLayerMesh(camera, i >= layer.members.size());
        if (!mesh.fresh.empty()) {
            device.DrawIntoLayer(*layer.texture, mesh.vertices, mesh.fresh);
            for (int index : mesh.fresh) {
                const Vec2 p = mesh.vertices[static_cast<std::size_t>(index)].position;
                if (!layer.inked) {
                    layer.x0 = layer.x1 = p.x;
                    layer.y0 = layer.y1 = p.y;
                    layer.inked = true;
                }
                layer.x0 = std::min(layer.x0, p.x);
                layer.y0 = std::min(layer.y0, p.y);
                layer.x1 = std::max(layer.x1, p.x);
                layer.y1 = std::max(layer.y1, p.y);
            }
        }
        const int base = static_cast<int>(tailVertices.size());
        tailVertices.insert(tailVertices.end(), mesh.tailVertices.begin(), mesh.tailVertices.end());
        for (int index : mesh.tail)
            tailIndices.push_back(base + index);
    }
    layer.members.swap(members);
    if (layer.inked) {
        // A pixel past the corners: the rasterizer rounds edges either way.
        const float x0 = std::floor(layer.x0) - 2, y0 = std::floor(layer.y0) - 2;
        const float x1 = std::ceil(layer.x1) + 2, y1 = std::ceil(layer.y1) + 2;
        device.DrawLayer(*layer.texture, {x0, y0, x1 - x0, y1 - y0});
    }
    if (!tailIndices.empty())
        device.DrawGeometry(nullptr, tailVertices, tailIndices);
    return end;
}

void InkLayers::End(const World& world) {
    camera_ = {};
    std::erase_if(layers_, [&](const Layer& l) {
        return (l.world == &world && l.frame != frame_) || !Object::Lookup(l.camera);
    });
}

}  // namespace

void RenderWorld(World& world, RenderDevice& device) {
    const std::vector<Renderer*> renderers = CollectLive<Renderer>(world);
    thread_local WorldMesh mesh;
    thread_local std::vector<Vertex2D> vertices;
    thread_local std::vector<int> indices;
    std::unique_ptr<RenderDevice::KeptState>& state = device.keptState();
    if (!state)
        state = std::make_unique<InkLayers>(device.CreateLayer() != nullptr);
    auto* ink = dynamic_cast<InkLayers*>(state.get());
    if (ink && !ink->available())
        ink = nullptr;
    if (ink)
        ink->Begin();
    for (Camera* camera : Camera::AllLive(world)) {
        const Rect viewport = camera->pixelRect();
        if (viewport.w <= 0 || viewport.h <= 0)
            continue;
        device.SetClipRect(viewport);
        if (camera->backgroundColor)
            FillBackground(*camera, device);
        const CameraView view(*camera);
        ClipRects clips(*camera, view, viewport);
        Rect clip = viewport;
        const std::vector<Renderer*> order = RenderersInDrawOrder(view, renderers);
        for (std::size_t i = 0; i < order.size(); ++i) {
            Renderer* r = order[i];
            if (const Rect wanted = clips.For(*r); wanted != clip) {
                clip = wanted;
                device.SetClipRect(clip);
            }
            if (ink) {
                if (const std::size_t end = ink->DrawRow(*camera, order, i, clips, clip, device);
                    end > i) {
                    i = end - 1;
                    continue;
                }
            }
            if (const auto kept = r->KeptScreenMesh(*camera)) {
                if (!kept->indices.empty())
                    device.DrawGeometry(nullptr, kept->vertices, kept->indices);
                continue;
            }
            mesh.Clear();
            r->AppendGeometry(*camera, mesh);
            vertices.clear();
            indices.clear();
            ProjectMesh(view, mesh, vertices, indices);
            if (indices.empty())
                continue;
            device.DrawGeometry(mesh.texture, vertices, indices);
        }
    }
    if (ink)
        ink->End(world);
    device.SetClipRect(std::nullopt);
}

}  // namespace engine
