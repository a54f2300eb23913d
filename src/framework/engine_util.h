#pragma once

#include "engine/scene_object.h"

// Helpers over scene objects.
class EngineUtil {
  public:
    // Destroys every child of target; they stay listed until the frame ends.
    static void RemoveAllChildren(engine::SceneObject* target);
};
