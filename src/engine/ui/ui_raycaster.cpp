#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"

namespace engine {

namespace {

std::optional<Rect> Intersect(std::optional<Rect> a, std::optional<Rect> b) {
    if (!a)
        return b;
    if (!b)
        return a;
    float x0 = std::max(a->x, b->x), y0 = std::max(a->y, b->y);
    float x1 = std::min(a->x + a->w, b->x + b->w), y1 = std::min(a->y + a->h, b->y + b->h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameId(ObjectId a, ObjectId b) {
    return a.slot == b.slot && a.generation == b.generation;
}

struct Walker {
    std::vector<UiDrawItem>& out;
    const Canvas* canvas = nullptr;
    std::vector<ObjectId> viewports;

    bool IsViewport(const SceneObject& o) const {
        return std::any_of(viewports.begin(), viewports.end(),
                           [&](ObjectId id) { return SameId(id, o.id()); });
    }

    void Visit(const SceneObject& o, std::optional<Rect> clip, const Mat4& parentToCanvas) {
        if (!o.activeSelf())
            return;
        // Matrices are built top-down once per walk rather than up the tree for every graphic.
        Mat4 toCanvas = Mat4::Identity();
        if (&o != &canvas->gameObject()) {
            if (const RectTransform* rt = o.GetComponent<RectTransform>())
                rt->Settle();
            toCanvas = parentToCanvas * o.localMatrix();
        }
        for (const auto& c : o.components()) {
            if (auto* sr = dynamic_cast<const ScrollRect*>(c.get());
                sr && sr->isActiveAndEnabled()) {
                if (const SceneObject* vp = sr->viewportObject())
                    viewports.push_back(vp->id());
            }
        }
        if (IsViewport(o) || o.GetComponent<RectMask>())
            clip = Intersect(clip, ScreenRectOf(o));
        for (const auto& c : o.components()) {
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
                out.push_back({g, canvas, clip, toCanvas});
        }
        for (int i = 0; i < o.childCount(); ++i)
            Visit(o.GetChild(i), clip, toCanvas);
    }
};

void FindCanvases(const SceneObject& o, std::vector<const Canvas*>& out) {
    if (!o.activeSelf())
        return;
    if (const Canvas* c = o.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        out.push_back(c);
        return;  // canvases inside a canvas are part of its tree
    }
    for (int i = 0; i < o.childCount(); ++i)
        FindCanvases(o.GetChild(i), out);
}

bool Contains(const UiDrawItem& item, Vec2 screenPoint) {
    // A collapsed element (scale 0) covers nothing.
    std::optional<Vec2> p =
        CanvasToLocal(item.localToCanvas, item.canvas->ScreenToCanvas(screenPoint));
    if (!p)
        return false;
    std::optional<UiRect> local = LocalRectOf(item.graphic->gameObject());
    return local && local->Contains(*p);
}

}  // namespace

std::vector<UiDrawItem> CollectUiGraphics(const World& world) {
    std::vector<const Canvas*> canvases;
    for (const auto& root : world.roots())
        FindCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    std::vector<UiDrawItem> items;
    for (const Canvas* c : canvases) {
        Walker w{items, c, {}};
        w.Visit(c->gameObject(), std::nullopt, Mat4::Identity());
    }
    return items;
}

Graphic* RaycastUi(const World& world, Vec2 p) {
    std::vector<UiDrawItem> items = CollectUiGraphics(world);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic& g = *it->graphic;
        Vec2 screen = it->canvas->screenSize();
        if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y)
            return nullptr;
        if (!g.raycastTarget())
            continue;
        if (it->clip && !it->clip->Contains(p))
            continue;
        if (!Contains(*it, p))
            continue;
        if (g.IsRaycastLocationValid(p))
            return &g;
    }
    return nullptr;
}

}  // namespace engine
