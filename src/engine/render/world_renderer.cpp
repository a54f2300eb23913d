#include "engine/render/world_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/layers.h"
#include "engine/physics/live_components.h"
#include "engine/render/camera.h"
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

// Keeps the part of a triangle in front of the near plane: none, a triangle or a quad.
int ClipToNear(const std::array<ViewVertex, 3>& in, float near, std::array<ViewVertex, 4>& out) {
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const ViewVertex& a = in[static_cast<std::size_t>(i)];
        const ViewVertex& b = in[static_cast<std::size_t>((i + 1) % 3)];
        const bool aIn = a.view.z >= near;
        const bool bIn = b.view.z >= near;
        if (aIn)
            out[static_cast<std::size_t>(count++)] = a;
        if (aIn != bIn)
            out[static_cast<std::size_t>(count++)] =
                Between(a, b, (near - a.view.z) / (b.view.z - a.view.z));
    }
    return count;
}

Vertex2D ToScreen(const Camera& camera, const ViewVertex& v) {
    const Vec3 s = camera.ViewToScreenPoint(v.view);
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

}  // namespace

void ProjectMesh(const Camera& camera, const WorldMesh& mesh, std::vector<Vertex2D>& vertices,
                 std::vector<int>& indices) {
    const Mat4 view = camera.worldToCameraMatrix();
    const float near = camera.nearClipPlane;
    const float far = camera.farClipPlane;
    std::vector<ViewVertex> inView;
    inView.reserve(mesh.vertices.size());
    for (const WorldVertex& v : mesh.vertices)
        inView.push_back({view.TransformPoint(v.position), v.color, v.uv});
    // Vertices of whole triangles are shared; only cut triangles make new ones.
    std::vector<int> screenIndex(inView.size(), -1);
    auto shared = [&](int i) {
        int& slot = screenIndex[static_cast<std::size_t>(i)];
        if (slot < 0) {
            slot = static_cast<int>(vertices.size());
            vertices.push_back(ToScreen(camera, inView[static_cast<std::size_t>(i)]));
        }
        return slot;
    };
    const std::size_t count = mesh.indices.size() / 3 * 3;
    for (std::size_t t = 0; t < count; t += 3) {
        const int ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        const auto n = static_cast<int>(inView.size());
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n)
            continue;
        const std::array<ViewVertex, 3> tri{inView[static_cast<std::size_t>(ia)],
                                            inView[static_cast<std::size_t>(ib)],
                                            inView[static_cast<std::size_t>(ic)]};
        if (tri[0].view.z > far && tri[1].view.z > far && tri[2].view.z > far)
            continue;
        if (tri[0].view.z >= near && tri[1].view.z >= near && tri[2].view.z >= near) {
            indices.insert(indices.end(), {shared(ia), shared(ib), shared(ic)});
            continue;
        }
        std::array<ViewVertex, 4> cut;
        const int corners = ClipToNear(tri, near, cut);
        if (corners < 3)
            continue;
        const int first = static_cast<int>(vertices.size());
        for (int i = 0; i < corners; ++i)
            vertices.push_back(ToScreen(camera, cut[static_cast<std::size_t>(i)]));
        indices.insert(indices.end(), {first, first + 1, first + 2});
        if (corners == 4)
            indices.insert(indices.end(), {first, first + 2, first + 3});
    }
}

std::vector<Renderer*> RenderersInDrawOrder(const Camera& camera,
                                            const std::vector<Renderer*>& candidates) {
    struct Entry {
        long long depthKey;
        int sortingOrder;
        Renderer* renderer;
    };
    const Mat4 view = camera.worldToCameraMatrix();
    std::vector<Entry> entries;
    for (Renderer* r : candidates) {
        if (!r->visible() || !Layers::Contains(camera.cullingMask, r->gameObject().layer()))
            continue;
        const float depth = view.TransformPoint(r->SortPoint()).z;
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

void RenderWorld(World& world, RenderDevice& device) {
    const std::vector<Renderer*> renderers = CollectLive<Renderer>(world);
    WorldMesh mesh;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    for (Camera* camera : Camera::AllLive(world)) {
        const Rect viewport = camera->pixelRect();
        if (viewport.w <= 0 || viewport.h <= 0)
            continue;
        device.SetClipRect(viewport);
        if (camera->backgroundColor)
            FillBackground(*camera, device);
        for (Renderer* r : RenderersInDrawOrder(*camera, renderers)) {
            mesh.Clear();
            r->AppendGeometry(*camera, mesh);
            vertices.clear();
            indices.clear();
            ProjectMesh(*camera, mesh, vertices, indices);
            if (!indices.empty())
                device.DrawGeometry(mesh.texture, vertices, indices);
        }
    }
    device.SetClipRect(std::nullopt);
}

}  // namespace engine
