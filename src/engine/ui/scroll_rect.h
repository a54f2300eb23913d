#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui_event.h"
#include "engine/vec.h"

namespace engine {

class SceneObject;

// A scroll view: dragging moves `content` inside `viewport` (its own object when unset),
// which clips it. The content is kept covering the viewport: it cannot be dragged past its
// edges, and content smaller than the viewport rests at the top (left). The content is
// expected to be a direct child of the viewport.
class ScrollRect : public Component, public DragHandler {
  public:
    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* rt) { content_ = Handle<RectTransform>(rt); }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt);
    const SceneObject* viewportObject() const;
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }

    // 0 at the bottom (left) end, 1 at the top (right) end of the scroll range.
    float verticalNormalizedPosition() const { return NormalizedPosition(1, 1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(1, v); }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0, 0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(0, v); }

    UiEvent<Vec2> onValueChanged;

    void OnDrag(const PointerData& data) override;
    // Moves the content by a canvas-unit offset, then clamps it.
    void ScrollBy(Vec2 delta);
    void Clamp();

  private:
    struct Range {
        float low = 0;   // content offset at the bottom/left end
        float high = 0;  // at the top/right end
    };
    // How far the content's anchored position may go along one axis.
    Range RangeOf(int axis) const;
    // 0..1 along the axis's range; `whenFixed` when the content cannot move along it.
    float NormalizedPosition(int axis, float whenFixed) const;
    void SetNormalizedPosition(int axis, float v);
    float PixelsPerUnit() const;

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
};

}  // namespace engine
