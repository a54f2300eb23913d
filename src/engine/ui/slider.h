#pragma once

#include "engine/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/track_control.h"
#include "engine/ui_event.h"

namespace engine {

// A value between minValue and maxValue set by pressing or dragging along the track (the
// handle's parent, else the fill's parent, else the slider itself). The fill is stretched from
// the track's start to the value; the handle stands at the value.
class Slider : public TrackControl {
  public:
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Keeps the value inside the new range.
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    RectTransform* fillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* rt);
    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* rt);

  private:
    void Set(float v, bool notify);
    void UpdateVisuals() override;
    void SetFromPointer(Vec2 screenPoint) override;

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    Handle<RectTransform> fill_;
    Handle<RectTransform> handle_;
};

}  // namespace engine
