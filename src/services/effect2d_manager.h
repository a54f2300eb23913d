#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/vec.h"
#include "framework/fw.h"

// Restarts the two effects of the user interface by hiding and showing them.
class Effect2dManager : public engine::Component {
  public:
    static inline engine::Handle<Effect2dManager> I;

    engine::Handle<engine::SceneObject> ReceiveCoin;
    engine::Handle<engine::SceneObject> RedEff;

    // Where, on the canvas, the coins of the fly-in burst out: the button that paid them.
    // None: the receiver's own centre.
    std::optional<engine::Vec2> receiveFrom;

    // Coins granted: they burst out at `from` (a canvas point) and fly to the coin display.
    void PlayReceiveCoin(std::optional<engine::Vec2> from = std::nullopt);
    // A red flash over the whole screen.
    void PlayRedEff();

  protected:
    void Awake() override;
};

// Fw's accessor lives beside the manager: the framework below does not know it.
inline Effect2dManager* Fw::Effect2d() {
    return Effect2dManager::I.Get();
}
