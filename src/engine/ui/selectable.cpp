/*
 * Turns pointer events into sets of pressing and hovering fingers and picks the target graphic's
 * tint from them. Each handler updates its set and then calls ApplyTint, which derives the tint
 * afresh from the current state.
 */
#include "engine/ui/selectable.h"

#include "engine/scene_object.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    // Held fingers stay recorded, so their release still arrives after a switch-off.
    interactable_ = on;
    ApplyTint();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.Get())
        return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerData& data) {
    if (!interactable_)
        return;
    // Kept per finger, so lifting one finger leaves the control pressed while another still holds
    // it.
    pressedFingers_.insert(data.finger);
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerData& data) {
    pressedFingers_.erase(data.finger);
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerData& data) {
    hoveringFingers_.insert(data.finger);
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerData& data) {
    hoveringFingers_.erase(data.finger);
    ApplyTint();
}

void Selectable::OnDisable() {
    // A hidden control cannot be released by its finger: forget the press.
    pressedFingers_.clear();
    hoveringFingers_.clear();
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g)
        return;
    // The order sets the precedence: disabled beats pressed, and pressed beats highlighted, as a
    // finger may be both pressing and hovering.
    if (!interactable_)
        g->SetTint(colors_.disabled);
    else if (!pressedFingers_.empty())
        g->SetTint(colors_.pressed);
    else if (!hoveringFingers_.empty())
        g->SetTint(colors_.highlighted);
    else
        g->SetTint(colors_.normal);
}

}  // namespace engine
