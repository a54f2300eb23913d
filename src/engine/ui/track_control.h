#pragma once

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/vec.h"

namespace engine {

// A control set by pressing or dragging along its track: sliders and scroll bars.
class TrackControl : public Selectable, public DragHandler {
  public:
    void OnPointerDown(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;

  protected:
    // Moves the control to the track point under `screenPoint`.
    virtual void SetFromPointer(Vec2 screenPoint) = 0;
};

}  // namespace engine
