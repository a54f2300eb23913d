/*
 * Turns presses and drags into calls of SetFromPointer, which the derived control implements, and
 * asks it to redraw on enable and on a change of direction. PointOnTrack gives it the pointer's
 * place along the track.
 */
#include "engine/ui/track_control.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

void TrackControl::SetDirection(SlideAxis d) {
    direction_ = d;
    UpdateVisuals();
}

void TrackControl::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void TrackControl::OnPointerDown(const PointerData& data) {
    Selectable::OnPointerDown(data);
    if (interactable() && isActiveAndEnabled())
        SetFromPointer(data.position);
}

void TrackControl::OnDrag(const PointerData& data) {
    if (interactable() && isActiveAndEnabled())
        SetFromPointer(data.position);
}

std::optional<TrackControl::TrackPoint> TrackControl::PointOnTrack(const SceneObject& track,
                                                                   Vec2 screenPoint) const {
    std::optional<UiRect> r = LocalRectOf(track);
    std::optional<Vec2> p = ScreenToLocal(track, screenPoint);
    if (!r || !p)
        return std::nullopt;
    // The distance is not clamped, so a drag past an end gives a value below 0 or above the
    // length.
    if (direction_ == SlideAxis::BottomToTop)
        return TrackPoint{p->y - r->y, r->height};
    return TrackPoint{p->x - r->x, r->width};
}

}  // namespace engine
