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

// Places an element from its parent's placing (nullptr for the canvas's own object). `clips`:
// it is a viewport or has a mask. Settles its local position on the way.
UiPlacing Place(const Canvas& canvas, const SceneObject& o, const RectTransform* rt, bool clips,
                const UiPlacing* parent) {
    UiPlacing here;
    if (!parent) {
        here.rect = LocalRectOf(o);
    } else {
        const UiRect parentRect = parent->rect.value_or(UiRect{});
        if (rt) {
            rt->SettleIn(parentRect);
            here.rect = rt->RectIn(parentRect);
        }
        here.toCanvas = parent->toCanvas * LocalMatrix(o);
        here.clip = parent->clip;
    }
    if (here.rect && clips)
        here.clip = Intersect(here.clip, ScreenBounds(canvas, here.toCanvas, *here.rect));
    return here;
}

// One walk down a canvas's tree in drawing order. Each element's matrix and rectangle come
// from its parent's, worked out once, so the walk costs one visit per element. With `hits`,
// it also keeps the way to every graphic that takes pointers.
struct Walker {
    std::vector<UiDrawItem>* out = nullptr;
    UiHitTest::Tree* hits = nullptr;
    const Canvas* canvas = nullptr;
    std::vector<ObjectId> viewports;

    bool IsViewport(const SceneObject& o) const {
        return std::find(viewports.begin(), viewports.end(), o.id()) != viewports.end();
    }

    // Returns whether the element or one below it holds a graphic that takes pointers.
    bool Visit(const SceneObject& o, const UiPlacing* parent, int parentNode) {
        if (!o.activeSelf())
            return false;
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
        // The canvas's own object is placed as the canvas, whatever its transform says.
        if (&o == &canvas->gameObject())
            parent = nullptr;
        const bool clips = parts.mask || IsViewport(o);
        const UiPlacing here = Place(*canvas, o, rt, clips, parent);
        int node = -1;
        if (hits) {
            node = static_cast<int>(hits->nodes.size());
            hits->nodes.push_back({&o, rt, canvas, parentNode, clips, parent == nullptr});
        }
        bool targets = false;
        for (Graphic* g : parts.graphics) {
            if (!g->isActiveAndEnabled())
                continue;
            if (out)
                out->push_back({g, canvas, here.clip, here.toCanvas, here.rect});
            if (hits) {
                hits->canvases.back().graphics = true;
                if (g->raycastTarget()) {
                    hits->targets.push_back({g, node});
                    targets = true;
                }
            }
        }
        for (int i = 0; i < o.childCount(); ++i)
            targets = Visit(o.GetChild(i), &here, node) || targets;
        // Nothing below takes pointers: the hit test need not place it again. Whatever was
        // kept below it is gone already, so it is the last one kept.
        if (hits && !targets)
            hits->nodes.pop_back();
        return targets;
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

// A collapsed element (scale 0) covers nothing.
bool Contains(const Mat4& localToCanvas, const std::optional<UiRect>& rect, Vec2 canvasPoint) {
    std::optional<Vec2> p = CanvasToLocal(localToCanvas, canvasPoint);
    return p && rect && rect->Contains(*p);
}

// Every shown root canvas, bottom first.
std::vector<const Canvas*> CanvasesInOrder(const World& world) {
    std::vector<const Canvas*> canvases;
    for (const auto& root : world.roots())
        FindCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return canvases;
}

bool OffScreen(const Canvas& canvas, Vec2 p) {
    const Vec2 screen = canvas.screenSize();
    return p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y;
}

}  // namespace

std::vector<UiDrawItem> CollectUiGraphics(const World& world) {
    std::vector<UiDrawItem> items;
    for (const Canvas* c : CanvasesInOrder(world)) {
        Walker w{&items, nullptr, c, {}};
        w.Visit(c->gameObject(), nullptr, -1);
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
            if (OffScreen(*canvas, p))
                return nullptr;
            canvasPoint = canvas->ScreenToCanvas(p);
        }
        Graphic& g = *it->graphic;
        if (!g.raycastTarget())
            continue;
        if (it->clip && !it->clip->Contains(p))
            continue;
        if (!Contains(it->localToCanvas, it->rect, canvasPoint))
            continue;
        if (g.IsRaycastLocationValid(p))
            return &g;
    }
    return nullptr;
}

Graphic* UiHitTest::At(const World& world, Vec2 p) {
    if (!known_ || version_ != world.structureVersion()) {
        tree_.nodes.clear();
        tree_.targets.clear();
        tree_.canvases.clear();
        for (const Canvas* c : CanvasesInOrder(world)) {
            tree_.canvases.push_back({c, tree_.targets.size(), false});
            Walker w{nullptr, &tree_, c, {}};
            w.Visit(c->gameObject(), nullptr, -1);
        }
        ++walks_;
        // After the walk, which may have woken nothing but is free to: what it saw is what
        // the version now stands for.
        version_ = world.structureVersion();
        known_ = true;
    }
    // Positions, rectangles and sizes are not counted as changes: every element on the way
    // to a target is placed again, as the walk would place it, from its parent's placing.
    placed_.resize(tree_.nodes.size());
    for (std::size_t i = 0; i < tree_.nodes.size(); ++i) {
        const Node& n = tree_.nodes[i];
        const UiPlacing* parent =
            n.canvasRoot ? nullptr : &placed_[static_cast<std::size_t>(n.parent)];
        placed_[i] = Place(*n.canvas, *n.object, n.rect, n.clips, parent);
    }
    for (std::size_t c = tree_.canvases.size(); c-- > 0;) {
        const CanvasPart& part = tree_.canvases[c];
        if (!part.graphics)
            continue;
        if (OffScreen(*part.canvas, p))
            return nullptr;
        const Vec2 canvasPoint = part.canvas->ScreenToCanvas(p);
        const std::size_t end = c + 1 < tree_.canvases.size() ? tree_.canvases[c + 1].firstTarget
                                                              : tree_.targets.size();
        for (std::size_t i = end; i-- > part.firstTarget;) {
            const Target& t = tree_.targets[i];
            const UiPlacing& at = placed_[static_cast<std::size_t>(t.node)];
            if (at.clip && !at.clip->Contains(p))
                continue;
            if (!Contains(at.toCanvas, at.rect, canvasPoint))
                continue;
            if (t.graphic->IsRaycastLocationValid(p))
                return t.graphic;
        }
    }
    return nullptr;
}

}  // namespace engine
