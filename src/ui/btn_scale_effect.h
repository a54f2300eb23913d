#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/ui/pointer_handlers.h"

// Press animation for any UI element: grows on pointer down, shrinks back on pointer up.
// Its steps count the fixed time step per frame, as the press feel was tuned that way.
class BtnScaleEffect : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler {
  public:
    float _downScale = 1.2f;
    float _downDuration = 0.06f;
    float _upDuration = 0.15f;

    void OnPointerDown(const engine::PointerData& data) override;
    void OnPointerUp(const engine::PointerData& data) override;
    engine::Routine ChangeScaleRoutine(float beginScale, float endScale, float duration);

  protected:
    void OnDisable() override;
};
