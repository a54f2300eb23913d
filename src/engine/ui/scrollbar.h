#pragma once

#include "engine/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/track_control.h"
#include "engine/ui_event.h"

namespace engine {

// A bar whose handle covers `size` (0..1) of the track and stands at `value` (0..1) of the
// remaining room. With value 0 the handle is a fill from the start: a loading bar sets size.
// Pressing or dragging moves the handle's centre to the pointer.
class Scrollbar : public TrackControl {
  public:
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    // Clamped to 0..1.
    void SetSize(float s);

    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* rt);

  private:
    void Set(float v, bool notify);
    void UpdateVisuals() override;
    void SetFromPointer(Vec2 screenPoint) override;

    float value_ = 0;
    float size_ = 0.2f;
    Handle<RectTransform> handle_;
};

}  // namespace engine
