/*
 * Keeps a value and a handle size, both clamped to 0..1, and shows them by moving the handle's
 * anchors, while pointer positions are turned back into a value.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>

#include "engine/scene_object.h"

namespace engine {

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rt) {
    handle_ = Handle<RectTransform>(rt);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_)
        return;
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(v);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handle_.Get();
    if (!h)
        return;
    // Value 0.5 with size 0.2 starts at 0.4, so the handle spans 0.4 to 0.6.
    float start = value_ * (1 - size_);
    if (direction() == SlideAxis::BottomToTop)
        h->SetAnchors({0, start}, {1, start + size_});
    else
        h->SetAnchors({start, 0}, {start + size_, 1});
}

void Scrollbar::SetFromPointer(Vec2 screenPoint) {
    RectTransform* h = handle_.Get();
    const SceneObject* track =
        h && h->gameObject().parent() ? h->gameObject().parent() : &gameObject();
    std::optional<TrackPoint> p = PointOnTrack(*track, screenPoint);
    if (!p)
        return;
    float room = p->length * (1 - size_);
    // A full-size handle leaves no room, and the division below would be by zero.
    if (room <= 0)
        return;
    // On a track of 100 with size 0.2, a pointer at 50 gives (50 - 10) / 80 = 0.5.
    SetValue((p->along - p->length * size_ * 0.5f) / room);
}

}  // namespace engine
