#pragma once

#include <vector>

#include "engine/scene_object.h"
#include "engine/world.h"

namespace engine {

namespace detail {

template <class T>
void CollectLive(const SceneObject& object, std::vector<T*>& out) {
    if (!object.activeSelf())
        return;
    for (const auto& c : object.components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled())
            out.push_back(t);
    }
    for (int i = 0; i < object.childCount(); ++i)
        CollectLive(object.GetChild(i), out);
}

}  // namespace detail

// Every shown, enabled component of type T in the world, depth-first in child order. The
// pointers are for use right away, within the same call; keep handles for anything longer.
template <class T>
std::vector<T*> CollectLive(const World& world) {
    std::vector<T*> out;
    for (const auto& root : world.roots())
        detail::CollectLive(*root, out);
    return out;
}

}  // namespace engine
