#include "engine/ui/track_control.h"

namespace engine {

void TrackControl::OnPointerDown(const PointerData& data) {
    Selectable::OnPointerDown(data);
    if (interactable() && isActiveAndEnabled())
        SetFromPointer(data.position);
}

void TrackControl::OnDrag(const PointerData& data) {
    if (interactable() && isActiveAndEnabled())
        SetFromPointer(data.position);
}

}  // namespace engine
