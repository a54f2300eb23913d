#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/vec.h"

// One coin of the reward fly-in: bursts out to a scatter point, then flies to its target,
// plays the coin sound and hides. Its steps are fractions per frame tick.
class EarnSingle : public engine::Component {
  public:
    bool status = false;
    float time0 = 0;
    engine::Vec2 to1;
    float time1 = 0;
    engine::Vec2 to2{370, 603};
    float time2 = 0;
    engine::Handle<engine::RectTransform> rt;

    static constexpr float kScatterStep = 0.015f;
    static constexpr float kFlightStep = 0.05f;

    // Starts from the receiver's centre towards the anchored position (x, y).
    void Init(float x, float y, engine::Vec2 from = {});

  protected:
    void Update() override;

  private:
    engine::RectTransform* Rect();
    float Now() const;
};
