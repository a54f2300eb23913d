#pragma once

#include <optional>

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/vec.h"

namespace engine {

class SceneObject;

enum class SlideAxis { LeftToRight, BottomToTop };

// A control set by pressing or dragging along its track: sliders and scroll bars.
class TrackControl : public Selectable, public DragHandler {
  public:
    SlideAxis direction() const { return direction_; }
    void SetDirection(SlideAxis d);

    void OnPointerDown(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;

  protected:
    void OnEnable() override;
    // Moves the control to the track point under `screenPoint`.
    virtual void SetFromPointer(Vec2 screenPoint) = 0;
    // Places the handle (and fill) for the current value.
    virtual void UpdateVisuals() = 0;

    // A pointer's place along `track`'s rectangle in the control's direction, in the track's
    // local units: its distance from the track's start and the track's length.
    struct TrackPoint {
        float along = 0;
        float length = 0;
    };
    // nullopt when the track is not under a canvas or cannot be inverted.
    std::optional<TrackPoint> PointOnTrack(const SceneObject& track, Vec2 screenPoint) const;

  private:
    SlideAxis direction_ = SlideAxis::LeftToRight;
};

}  // namespace engine
