#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"

// Helpers over scene objects.
class EngineUtil {
  public:
    // Destroys every child of target; they stay listed until the frame ends.
    static void RemoveAllChildren(engine::SceneObject* target);
    // The first object called `name` beneath `root`, depth first in child order.
    static engine::SceneObject* FindDescendant(engine::SceneObject& root, std::string_view name);
    // Destroys `target` after `seconds` of real time, unless it is gone by then.
    static void DestroyAfter(engine::SceneObject& target, float seconds);
    // A picture of an atlas folder; absent, with a log line, when the atlas or the picture
    // is missing.
    static std::shared_ptr<const engine::Sprite> GetAtlasSprite(const std::string& AtlasName,
                                                                const std::string& SpriteName);
    // Length in seconds of the animator's clip called `name`, 0 when it has none.
    static float GetAnimatorLength(const engine::Animator& animator, const std::string& name);
};
