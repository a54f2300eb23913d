/*
 * Pools effect objects by key: Awake fills templateMap and poolMap together, Play takes an idle
 * object or builds one, and a timer or Stop hands it back. Pools and timers hold handles rather
 * than pointers, because an object can be destroyed while it is idle or still playing. The counter
 * in plays_ ties each timer to the play that set it, so both Play and Stop must advance it.
 */
#include "services/effect_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"
#include "framework/time_util.h"

namespace {

// "Fx/Hit" gives "Hit"; a path without a slash is its own key.
std::string KeyOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void EffectManager::Awake() {
    I = this;
    for (const std::string& path : templateList) {
        const std::string key = KeyOf(path);
        if (templateMap.contains(key)) {
            engine::Log::Line("EffectManager: duplicate effect key \"" + key + "\" (\"" + path +
                              "\"); it and the effects listed after it are not registered");
            return;
        }
        templateMap.emplace(key, path);
        poolMap.emplace(key, std::deque<engine::Handle<engine::SceneObject>>{});
    }
}

engine::SceneObject* EffectManager::Play(const std::string& fx, engine::Vec3 position,
                                         float duration) {
    if (!poolMap.contains(fx))
        return nullptr;
    engine::SceneObject* go = Take(fx);
    if (!go)
        return nullptr;
    go->SetPosition(position);
    go->SetActive(false);
    go->SetActive(true);
    const unsigned play = ++PlaysOf(*go);
    const engine::Handle<EffectManager> self(this);
    const engine::Handle<engine::SceneObject> effect(go);
    // A delay timer cannot be cancelled: by the time it runs the manager or the effect may be
    // gone, or the effect may be playing again for someone else.
    TimeUtil::SetTimeout(
        [self, effect, fx, play] {
            engine::SceneObject* o = effect.Get();
            if (!o)
                return;
            if (EffectManager* manager = self.Get())
                manager->Return(*o, fx, play);
            else
                o->SetActive(false);
        },
        duration);
    return go;
}

void EffectManager::Stop(engine::SceneObject& go) {
    go.SetActive(false);
    ++PlaysOf(go);  // its pending return lapses
    // The pool is looked up by the object's own name, not by the key it was played under, so an
    // effect renamed to something that is no key is destroyed here.
    auto pool = poolMap.find(go.name());
    if (pool == poolMap.end()) {
        go.Destroy();
        return;
    }
    GiveBack(go, pool->second);
}

void EffectManager::Return(engine::SceneObject& go, const std::string& fx, unsigned play) {
    // Played (count 1), stopped (2) and played again (3): the first timer carries 1 and is
    // ignored, the second carries 3 and returns the effect.
    if (PlaysOf(go) != play)
        return;
    auto pool = poolMap.find(fx);
    if (pool == poolMap.end()) {
        go.SetActive(false);
        return;
    }
    GiveBack(go, pool->second);
}

engine::SceneObject* EffectManager::Take(const std::string& fx) {
    // The result of find is used unchecked, so fx must have a pool; Play tests that first.
    auto& pool = poolMap.find(fx)->second;
    while (!pool.empty()) {
        engine::SceneObject* o = pool.front().Get();
        // Popping before the test drops dead handles from the pool as the search goes on.
        pool.pop_front();
        if (o && !o->destroyQueued())
            return o;
    }
    const auto path = templateMap.find(fx);
    if (path == templateMap.end() || !world().HasTemplate(path->second)) {
        engine::Log::Line("EffectManager: effect \"" + fx + "\" has no template" +
                          (path == templateMap.end() ? "" : " at \"" + path->second + "\""));
        return nullptr;
    }
    return &world().Instantiate(path->second, &gameObject());
}

void EffectManager::GiveBack(engine::SceneObject& go,
                             std::deque<engine::Handle<engine::SceneObject>>& pool) {
    go.SetActive(false);
    const engine::Handle<engine::SceneObject> handle(go);
    // An effect stopped while idle is in its pool already.
    if (std::find(pool.begin(), pool.end(), handle) == pool.end())
        pool.push_back(handle);
}

// A new object starts at zero. The generation is part of the key so that an object reusing a slot
// does not inherit the old count.
unsigned& EffectManager::PlaysOf(const engine::SceneObject& go) {
    return plays_[{go.id().slot, go.id().generation}];
}
