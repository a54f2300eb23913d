/*
 * Works out UI rectangles and canvas transforms on demand by walking the parent chain. An
 * element's size comes from its parent's rectangle, its anchors and its size delta, while its
 * place is held in the object's local position, which settling shifts when the anchor reference
 * moves. Const getters may therefore write: reading the anchored position or the canvas matrix
 * settles first. Setters settle before changing anchors or pivot, so the recorded reference is the
 * base of the next shift.
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

std::optional<UiRect> LocalRectOf(const SceneObject& object) {
    if (const RectTransform* rt = object.GetComponent<RectTransform>())
        return rt->rect();
    // A canvas nested under another root does not count here: without a RectTransform such an
    // object gives nullopt.
    if (const Canvas* canvas = object.GetComponent<Canvas>();
        canvas && Canvas::RootOf(object) == canvas) {
        Vec2 s = canvas->size();
        return UiRect{-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    return std::nullopt;
}

void RectTransform::Awake() {
    canvasKnown_ = false;
    Settle();
}

bool RectTransform::IsCanvasRoot() const {
    // A missing canvas is remembered too, so one added later goes unnoticed until ForgetCanvas or
    // Awake clears the flag. Whether the canvas is the root is asked afresh on each call, since
    // that depends on the parents.
    if (!canvasKnown_) {
        canvas_ = Handle<Canvas>(gameObject().GetComponent<Canvas>());
        canvasKnown_ = true;
    }
    const Canvas* canvas = canvas_.Get();
    return canvas && Canvas::RootOf(gameObject()) == canvas;
}

UiRect RectTransform::parentRect() const {
    const SceneObject* parent = gameObject().parent();
    if (!parent)
        return {};
    return LocalRectOf(*parent).value_or(UiRect{});
}

// Call only after IsCanvasRoot() has returned true: the handle is dereferenced unchecked.
UiRect RectTransform::CanvasRect() const {
    const Vec2 s = canvas_.Get()->size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

UiRect RectTransform::rect() const {
    return IsCanvasRoot() ? CanvasRect() : RectIn(parentRect());
}

UiRect RectTransform::RectIn(UiRect p) const {
    if (IsCanvasRoot())
        return CanvasRect();
    // With a parent 800 wide, anchors 0 to 1, a size delta of -20 and pivot 0.5, the width is 780
    // and x is -390.
    Vec2 size = Mul(p.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// For a parent spanning -400 to 400 with anchors 0.25 and 0.75, low is -200 and high is 200; pivot
// 0 gives -200, pivot 0.5 gives 0.
Vec2 RectTransform::AnchorReference(UiRect p) const {
    Vec2 low = p.min() + Mul(p.size(), anchorMin_);
    Vec2 high = p.min() + Mul(p.size(), anchorMax_);
    return low + Mul(high - low, pivot_);
}

void RectTransform::Settle() const {
    if (IsCanvasRoot())
        return;
    SettleIn(parentRect());
}

void RectTransform::SettleIn(UiRect parentRect) const {
    if (IsCanvasRoot())
        return;
    Vec2 reference = AnchorReference(parentRect);
    if (settledReference_ && *settledReference_ == reference)
        return;
    // The first settling only records the reference: the local position is taken as it is.
    Vec2 shift = settledReference_ ? reference - *settledReference_ : Vec2{};
    // If the reference moves from 100 to 150, a local x of 130 becomes 180 and the anchored x
    // stays 30.
    SceneObject& o = gameObject();
    Vec3 p = o.localPosition();
    o.SetLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
    settledReference_ = reference;
}

Vec2 RectTransform::anchoredPosition() const {
    if (IsCanvasRoot())
        return {};
    Settle();
    Vec3 p = gameObject().localPosition();
    // Settle() leaves the reference set for anything but a canvas root, which has returned above,
    // so the dereference holds.
    return Vec2{p.x, p.y} - *settledReference_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (IsCanvasRoot())
        return;
    Settle();
    SceneObject& o = gameObject();
    Vec2 p = *settledReference_ + v;
    o.SetLocalPosition({p.x, p.y, o.localPosition().z});
}

void RectTransform::SetAnchorMin(Vec2 v) {
    // Settling first applies a pending parent change under the old anchors and makes sure a
    // reference is recorded. The next settling then shifts the local position by the anchor
    // change, and anchoredPosition stays the same.
    Settle();
    anchorMin_ = v;
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Settle();
    anchorMax_ = v;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Settle();
    anchorMin_ = min;
    anchorMax_ = max;
}

void RectTransform::SetPivot(Vec2 v) {
    Settle();
    pivot_ = v;
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vec2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Moves the lower left edges and leaves offsetMax alone. With size delta 100, pivot 0.5 and
    // anchored position 0, offsetMin is -50; setting -30 gives an offset of 20, size delta 80 and
    // position 10, so offsetMax is still 50. The offset must be taken before the size delta
    // changes, as offsetMin() reads it.
    Vec2 offset = v - offsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, Vec2{1 - pivot_.x, 1 - pivot_.y}));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, pivot_));
}

void RectTransform::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin(offsetMin);
    SetOffsetMax(offsetMax);
}

// The share given by the anchors is subtracted: for a parent 400 wide and anchors 0 to 0.5, a size
// of 250 stores a delta of 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    UiRect p = parentRect();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - p.height * (anchorMax_.y - anchorMin_.y);
}

Mat4 LocalToCanvasOf(const SceneObject& object) {
    const Canvas* root = Canvas::RootOf(object);
    // The elements below the root canvas, the object last; settled from the top down, each
    // against its parent's rectangle worked out once.
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        // Without a root canvas the chain runs up to the topmost object and starts from an empty
        // rectangle.
        if (root && &root->gameObject() == o)
            break;
        chain.push_back(o);
    }
    UiRect parent = root ? LocalRectOf(root->gameObject()).value_or(UiRect{}) : UiRect{};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RectTransform* rt = (*it)->GetComponent<RectTransform>();
        // A plain object between elements gives its children an empty parent rectangle, the same
        // answer parentRect() gives.
        if (!rt) {
            parent = {};
            continue;
        }
        rt->SettleIn(parent);
        parent = rt->RectIn(parent);
    }
    // Multiplied from the object up, as the frames nest.
    Mat4 m = Mat4::Identity();
    // The matrices are read only now, after the loop above has settled the local positions.
    for (const SceneObject* o : chain)
        m = o->localMatrix() * m;
    return m;
}

const UiParts& RectTransform::parts() const {
    const auto& components = gameObject().components();
    // Ids are compared in order, so adding, removing, replacing or reordering components triggers
    // a new sort. The result is a reference to the cached lists, which a later call may refill.
    bool same = components.size() == partsFrom_.size();
    for (std::size_t i = 0; same && i < components.size(); ++i)
        same = components[i]->id() == partsFrom_[i];
    if (same)
        return parts_;
    partsFrom_.clear();
    parts_ = {};
    for (const auto& c : components) {
        partsFrom_.push_back(c->id());
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            parts_.graphics.push_back(g);
        if (const auto* sr = dynamic_cast<const ScrollRect*>(c.get()))
            parts_.scrollRects.push_back(sr);
        if (dynamic_cast<const RectMask*>(c.get()))
            parts_.mask = true;
    }
    return parts_;
}

Mat4 RectTransform::localToCanvas() const {
    return LocalToCanvasOf(gameObject());
}

std::array<Vec2, 4> RectTransform::canvasCorners() const {
    UiRect r = rect();
    Mat4 m = localToCanvas();
    auto at = [&](float x, float y) {
        Vec3 p = m.TransformPoint({x, y, 0});
        return Vec2{p.x, p.y};
    };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height),
            at(r.x + r.width, r.y)};
}

Vec2 RectTransform::canvasCentre() const {
    const std::array<Vec2, 4> c = canvasCorners();
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even when the
    // element is rotated.
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

}  // namespace engine
