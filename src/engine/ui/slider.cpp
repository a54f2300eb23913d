/*
 * Holds a value within a range and mirrors it in the anchors of an optional fill and handle.
 * Setters and pointer input all pass through Set, which clamps, rounds if asked, and redraws and
 * notifies only on a change.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"

namespace engine {

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
    // Needed even when Set found the value unchanged: 5 stands at 0.5 in 0..10 but at 0.25 in
    // 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_)
        return 0;
    // A reversed range works as well: min 10, max 0 and value 4 give 0.6.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* rt) {
    fill_ = Handle<RectTransform>(rt);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
    handle_ = Handle<RectTransform>(rt);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    // The ends are sorted because std::clamp needs ordered bounds and min_ may exceed max_.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_)
        v = std::round(v);
    if (v == value_)
        return;
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction() == SlideAxis::BottomToTop;
    if (RectTransform* f = fill_.Get())
        f->SetAnchors({0, 0}, vertical ? Vec2{1, n} : Vec2{n, 1});
    // Both anchors meet along the track, so the handle's length there comes from its own size
    // delta.
    if (RectTransform* h = handle_.Get())
        h->SetAnchors(vertical ? Vec2{0, n} : Vec2{n, 0}, vertical ? Vec2{1, n} : Vec2{n, 1});
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    const SceneObject* track = &gameObject();
    if (RectTransform* h = handle_.Get(); h && h->gameObject().parent())
        track = h->gameObject().parent();
    else if (RectTransform* f = fill_.Get(); f && f->gameObject().parent())
        track = f->gameObject().parent();
    std::optional<TrackPoint> p = PointOnTrack(*track, screenPoint);
    if (!p || p->length <= 0)
        return;
    SetNormalizedValue(p->along / p->length);
}

}  // namespace engine
