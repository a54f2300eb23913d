#include "engine/ui/ui_raycaster.h"

#include <algorithm>
#include <set>

#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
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

    void Visit(const SceneObject& o, std::optional<Rect> clip) {
        if (!o.activeSelf())
            return;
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
                out.push_back({g, canvas, clip});
        }
        for (int i = 0; i < o.childCount(); ++i)
            Visit(o.GetChild(i), clip);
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
        w.Visit(c->gameObject(), std::nullopt);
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
        if (!RectContainsScreenPoint(g.gameObject(), p))
            continue;
        if (g.IsRaycastLocationValid(p))
            return &g;
    }
    return nullptr;
}

}  // namespace engine
