#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/vec.h"
#include "framework/fw.h"

// Plays world effects by name from pools: an effect is taken from its pool (or made from its
// template as a child of this object), placed, restarted by hiding and showing it, and given
// back to the pool after its duration. The pool of a key grows to the most effects of that
// key playing at once and never shrinks. The root of an effect is what gets placed, so its
// animators belong on its children.
class EffectManager : public engine::Component {
  public:
    static inline engine::Handle<EffectManager> I;

    // Resource paths of the effect templates. An effect's key is the name of the object its
    // template builds: the last segment of the path.
    std::vector<std::string> templateList;
    // Key -> resource path of the template.
    std::map<std::string, std::string, std::less<>> templateMap;
    // Key -> idle effects of that key, oldest first.
    std::map<std::string, std::deque<engine::Handle<engine::SceneObject>>, std::less<>> poolMap;

    // The effect, placed at the world `position` and started from its beginning; hidden and
    // back in its pool `duration` real seconds later. nullptr, quietly, for an unknown key.
    engine::SceneObject* Play(const std::string& fx, engine::Vec3 position, float duration);
    // Ends an effect at once: pooled when its name is a key, destroyed otherwise.
    void Stop(engine::SceneObject& go);

  protected:
    void Awake() override;

  private:
    engine::SceneObject* Take(const std::string& fx);
    // The end of play number `play` of the effect.
    void Return(engine::SceneObject& go, const std::string& fx, unsigned play);
    void GiveBack(engine::SceneObject& go, std::deque<engine::Handle<engine::SceneObject>>& pool);
    unsigned& PlaysOf(const engine::SceneObject& go);

    // Plays (and stops) of each effect object, so a return timer that outlived its play, because
    // the effect was stopped and played again since, leaves the effect alone.
    std::map<std::pair<std::uint32_t, std::uint32_t>, unsigned> plays_;
};

// Fw's accessor lives beside the manager: the framework below does not know it.
inline EffectManager* Fw::Effect() {
    return EffectManager::I.Get();
}
