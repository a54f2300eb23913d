#pragma once

#include <vector>

#include "engine/scene_object.h"
#include "engine/world.h"

namespace engine {

// Every shown, enabled component of type T in the world, depth-first in child order. The
// pointers are for use right away, within the same call; keep handles for anything longer.
template <class T>
std::vector<T*> CollectLive(const World& world) {
    std::vector<T*> out;
    for (const auto& root : world.roots())
        root->GetComponentsInChildren(out);
    std::erase_if(out, [](const T* t) { return !t->isActiveAndEnabled(); });
    return out;
}

}  // namespace engine
