#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui_event.h"

namespace engine {

// A clickable control. onPointerDown and onPointerUp fire per finger (a held button keeps
// its finger until that finger is released, whatever other fingers do); onClick fires for a
// press and release on the button. Derived buttons override the handlers and call these.
class Button : public Selectable, public PointerClickHandler {
  public:
    UiEvent<> onClick;
    UiEvent<const PointerData&> onPointerDown;
    UiEvent<const PointerData&> onPointerUp;

    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;
    void OnPointerClick(const PointerData& data) override;
};

}  // namespace engine
