#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"

// Keeps the screen variants and the light of the arena for the environment dialog, which
// shows and hides them; no behaviour of its own.
class EnvScreen : public engine::Component {
  public:
    static inline engine::Handle<EnvScreen> I;

    std::vector<engine::Handle<engine::SceneObject>> screen;
    engine::Handle<engine::SceneObject> light;

  protected:
    void Awake() override { I = this; }
};
