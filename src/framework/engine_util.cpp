#include "framework/engine_util.h"

void EngineUtil::RemoveAllChildren(engine::SceneObject* target) {
    if (!target)
        return;
    const int count = target->childCount();
    for (int i = 0; i < count; ++i)
        target->GetChild(i).Destroy();
}
