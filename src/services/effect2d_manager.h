#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"

// Restarts the two effects of the user interface by hiding and showing them.
class Effect2dManager : public engine::Component {
  public:
    static inline engine::Handle<Effect2dManager> I;

    engine::Handle<engine::SceneObject> ReceiveCoin;
    engine::Handle<engine::SceneObject> RedEff;

    // Coins granted: sparkles at the coin display.
    void PlayReceiveCoin();
    // A red flash over the whole screen.
    void PlayRedEff();

  protected:
    void Awake() override;
};
