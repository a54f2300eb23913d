/*
 * Keeps a toggle's state, its graphic and its group in step. Clicks and the public setters all go
 * through Set, which has the group switch the others off before it updates the graphic and tells
 * listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = Handle<Graphic>(g);
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get())
        old->Unregister(*this);
    group_ = Handle<ToggleGroup>(group);
    if (group) {
        group->Register(*this);
        // A toggle that joins while on wins over the group's current choice.
        if (isOn_)
            group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnPointerClick(const PointerData&) {
    if (!interactable() || !isActiveAndEnabled())
        return;
    ToggleGroup* g = group_.Get();
    if (isOn_ && g && !g->allowSwitchOff())
        return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_)
        return;
    // Stored before the group is told, so listeners of toggles being switched off already see this
    // one on.
    isOn_ = on;
    if (on) {
        if (ToggleGroup* g = group_.Get())
            g->NotifyToggleOn(*this, notify);
    }
    ShowGraphic();
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get())
        g->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get())
        g->Unregister(*this);
}

}  // namespace engine
