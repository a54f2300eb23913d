/*
 * Scrolls by changing the content's anchored position. RangeOf turns the current placement of
 * content and viewport into the anchored positions at both ends of an axis, and clamping and the
 * normalized positions build on that. Drags go through ScrollBy, which moves, clamps and then
 * reports a change; Clamp and the normalized setters raise no event themselves.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ScrollRect::SetViewport(RectTransform* rt) {
    viewport_ = Handle<RectTransform>(rt);
    NoteStructureChange();
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* rt = viewport_.Get())
        return rt;
    return gameObject().GetComponent<RectTransform>();
}

const SceneObject* ScrollRect::viewportObject() const {
    if (RectTransform* rt = viewport_.Get())
        return &rt->gameObject();
    return &gameObject();
}

float ScrollRect::PixelsPerUnit() const {
    const Canvas* c = Canvas::RootOf(gameObject());
    return c ? c->scaleFactor() : 1.0f;
}

ScrollRect::Range ScrollRect::RangeOf(int axis) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v)
        return {};
    UiRect cr = c->rect();
    UiRect vr = v->rect();
    // Must come before the local position is read, because it settles the content and may shift
    // that position.
    Vec2 a = c->anchoredPosition();
    Vec3 p = c->gameObject().localPosition();
    if (axis == 1) {
        float top = p.y + cr.y + cr.height;
        float atTop = a.y - (top - (vr.y + vr.height));
        if (cr.height <= vr.height)
            return {atTop, atTop};
        // With a viewport from -100 to 100 and content 500 high whose top is at 100, atTop is a.y
        // and atBottom is a.y + 300. So low is numerically the larger end when the content
        // overflows.
        float atBottom = a.y - (top - cr.height - vr.y);
        return {atBottom, atTop};
    }
    float left = p.x + cr.x;
    float atLeft = a.x - (left - vr.x);
    if (cr.width <= vr.width)
        return {atLeft, atLeft};
    float atRight = a.x - (left + cr.width - (vr.x + vr.width));
    return {atLeft, atRight};
}

void ScrollRect::Clamp() {
    RectTransform* c = content();
    if (!c)
        return;
    Vec2 a = c->anchoredPosition();
    Range y = RangeOf(1);
    Range x = RangeOf(0);
    // std::clamp needs ordered bounds, and low exceeds high for overflowing content.
    a.y = std::clamp(a.y, std::min(y.low, y.high), std::max(y.low, y.high));
    a.x = std::clamp(a.x, std::min(x.low, x.high), std::max(x.low, x.high));
    c->SetAnchoredPosition(a);
}

void ScrollRect::ScrollBy(Vec2 delta) {
    RectTransform* c = content();
    if (!c)
        return;
    Vec2 before = c->anchoredPosition();
    Vec2 a = before;
    if (horizontal_)
        a.x += delta.x;
    if (vertical_)
        a.y += delta.y;
    c->SetAnchoredPosition(a);
    Clamp();
    // Compared after clamping, so a drag against an edge raises no event.
    if (!(c->anchoredPosition() == before))
        onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::OnDrag(const PointerData& data) {
    // Pixels become canvas units: 30 pixels at scale factor 2 move the content by 15.
    float k = PixelsPerUnit();
    // Screen y grows downwards, canvas y upwards.
    ScrollBy({data.delta.x / k, -data.delta.y / k});
}

float ScrollRect::NormalizedPosition(int axis, float whenFixed) const {
    Range r = RangeOf(axis);
    RectTransform* c = content();
    if (!c || r.high == r.low)
        return whenFixed;
    Vec2 a = c->anchoredPosition();
    // Works for a reversed range too: with low 300, high 0 and position 75, the result is 0.75.
    return std::clamp(((axis == 1 ? a.y : a.x) - r.low) / (r.high - r.low), 0.0f, 1.0f);
}

void ScrollRect::SetNormalizedPosition(int axis, float v) {
    RectTransform* c = content();
    if (!c)
        return;
    Range r = RangeOf(axis);
    Vec2 a = c->anchoredPosition();
    (axis == 1 ? a.y : a.x) = r.low + (r.high - r.low) * std::clamp(v, 0.0f, 1.0f);
    c->SetAnchoredPosition(a);
}

}  // namespace engine
