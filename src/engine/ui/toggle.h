#pragma once

#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui_event.h"

namespace engine {

// An on/off switch: a click flips it (a group may refuse to switch its last toggle off).
// `graphic` (the check mark) is enabled exactly while it is on.
class Toggle : public Selectable, public PointerClickHandler {
  public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state and tells the listeners when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.Get(); }
    // Joins a group (nullptr: leaves it).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerData& data) override;

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
