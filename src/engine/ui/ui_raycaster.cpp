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

// The output-pixel bounds of a rectangle in local units with this local-to-canvas matrix.
Rect ScreenBounds(const Canvas& canvas, const Mat4& toCanvas, UiRect r) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height},
                   Vec2{r.x + r.width, r.y}}) {
        const Vec3 q = toCanvas.TransformPoint({c.x, c.y, 0});
        const Vec2 p = canvas.CanvasToScreen({q.x, q.y});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The object's local matrix. Most UI elements are not turned: theirs is built without the
// sines and cosines (the same numbers as a turn by zero gives).
Mat4 LocalMatrix(const SceneObject& o) {
    if (o.localEulerAngles() != Vec3{})
        return o.localMatrix();
    const Vec3 p = o.localPosition(), s = o.localScale();
    Mat4 m;
    m.at(0, 0) = 1.0f * s.x;
    m.at(0, 1) = 0.0f * s.y;
    m.at(0, 2) = 0.0f * s.z;
    m.at(1, 0) = 0.0f * s.x;
    m.at(1, 1) = 1.0f * s.y;
    m.at(1, 2) = -0.0f * s.z;
    m.at(2, 0) = 0.0f * s.x;
    m.at(2, 1) = 0.0f * s.y;
    m.at(2, 2) = 1.0f * s.z;
    m.at(0, 3) = p.x;
    m.at(1, 3) = p.y;
    m.at(2, 3) = p.z;
    return m;
}

// The parts of an object that is no UI element, sorted out on the spot.
UiParts SortOut(const SceneObject& o) {
    UiParts parts;
    for (const auto& c : o.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            parts.graphics.push_back(g);
        if (const auto* sr = dynamic_cast<const ScrollRect*>(c.get()))
            parts.scrollRects.push_back(sr);
        if (dynamic_cast<const RectMask*>(c.get()))
            parts.mask = true;
    }
    return parts;
}

// One walk down a canvas's tree in drawing order. Each element's matrix and rectangle come
// from its parent's, worked out once, so the walk costs one visit per element.
struct Walker {
    std::vector<UiDrawItem>& out;
    const Canvas* canvas = nullptr;
    std::vector<ObjectId> viewports;

    bool IsViewport(const SceneObject& o) const {
        return std::find(viewports.begin(), viewports.end(), o.id()) != viewports.end();
    }

    // `parentRect` is the parent's rectangle (zero for a parent that is no UI element).
    void Visit(const SceneObject& o, std::optional<Rect> clip, const Mat4& parentToCanvas,
               UiRect parentRect) {
        if (!o.activeSelf())
            return;
        const RectTransform* rt = o.GetComponent<RectTransform>();
        UiParts loose;
        if (!rt)
            loose = SortOut(o);
        const UiParts& parts = rt ? rt->parts() : loose;
        for (const ScrollRect* sr : parts.scrollRects) {
            if (!sr->isActiveAndEnabled())
                continue;
            if (const SceneObject* vp = sr->viewportObject())
                viewports.push_back(vp->id());
        }
        Mat4 toCanvas = Mat4::Identity();
        std::optional<UiRect> rect;
        if (&o == &canvas->gameObject()) {
            rect = LocalRectOf(o);
        } else {
            if (rt) {
                rt->SettleIn(parentRect);
                rect = rt->RectIn(parentRect);
            }
            toCanvas = parentToCanvas * LocalMatrix(o);
        }
        if (rect && (parts.mask || IsViewport(o)))
            clip = Intersect(clip, ScreenBounds(*canvas, toCanvas, *rect));
        for (Graphic* g : parts.graphics) {
            if (g->isActiveAndEnabled())
                out.push_back({g, canvas, clip, toCanvas, rect});
        }
        for (int i = 0; i < o.childCount(); ++i)
            Visit(o.GetChild(i), clip, toCanvas, rect.value_or(UiRect{}));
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

bool Contains(const UiDrawItem& item, Vec2 canvasPoint) {
    // A collapsed element (scale 0) covers nothing.
    std::optional<Vec2> p = CanvasToLocal(item.localToCanvas, canvasPoint);
    return p && item.rect && item.rect->Contains(*p);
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
        w.Visit(c->gameObject(), std::nullopt, Mat4::Identity(), UiRect{});
    }
    return items;
}

Graphic* RaycastUi(const World& world, Vec2 p) {
    const std::vector<UiDrawItem> items = CollectUiGraphics(world);
    const Canvas* canvas = nullptr;
    Vec2 canvasPoint;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->canvas != canvas) {
            canvas = it->canvas;
            const Vec2 screen = canvas->screenSize();
            if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y)
                return nullptr;
            canvasPoint = canvas->ScreenToCanvas(p);
        }
        Graphic& g = *it->graphic;
        if (!g.raycastTarget())
            continue;
        if (it->clip && !it->clip->Contains(p))
            continue;
        if (!Contains(*it, canvasPoint))
            continue;
        if (g.IsRaycastLocationValid(p))
            return &g;
    }
    return nullptr;
}

}  // namespace engine
