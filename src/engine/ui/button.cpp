#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerDown(const PointerData& data) {
    if (!interactable() || !isActiveAndEnabled())
        return;
    Selectable::OnPointerDown(data);
    onPointerDown.Invoke(data);
}

void Button::OnPointerUp(const PointerData& data) {
    // Released even when it became non-interactable while held, so a held state never sticks.
    bool wasHeld = IsPressedBy(data.finger);
    Selectable::OnPointerUp(data);
    if (wasHeld)
        onPointerUp.Invoke(data);
}

void Button::OnPointerClick(const PointerData&) {
    if (!interactable() || !isActiveAndEnabled())
        return;
    onClick.Invoke();
}

}  // namespace engine
