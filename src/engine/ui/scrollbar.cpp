#include "engine/ui/scrollbar.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetDirection(SlideAxis d) {
    direction_ = d;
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
    float start = value_ * (1 - size_);
    if (direction_ == SlideAxis::BottomToTop)
        h->SetAnchors({0, start}, {1, start + size_});
    else
        h->SetAnchors({start, 0}, {start + size_, 1});
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::SetFromPointer(Vec2 screenPoint) {
    RectTransform* h = handle_.Get();
    const SceneObject* track =
        h && h->gameObject().parent() ? h->gameObject().parent() : &gameObject();
    std::optional<UiRect> r = LocalRectOf(*track);
    std::optional<Vec2> p = ScreenToLocal(*track, screenPoint);
    if (!r || !p)
        return;
    bool vertical = direction_ == SlideAxis::BottomToTop;
    float length = vertical ? r->height : r->width;
    float room = length * (1 - size_);
    if (room <= 0)
        return;
    float along = vertical ? p->y - r->y : p->x - r->x;
    SetValue((along - length * size_ * 0.5f) / room);
}

}  // namespace engine
