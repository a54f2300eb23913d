#include "services/effect2d_manager.h"

namespace {

// Shown again, an effect's animators play from the start, even when it was still playing.
void Restart(const engine::Handle<engine::SceneObject>& effect) {
    engine::SceneObject* o = effect.Get();
    if (!o)
        return;
    o->SetActive(false);
    o->SetActive(true);
}

}  // namespace

void Effect2dManager::Awake() {
    I = this;
}

void Effect2dManager::PlayReceiveCoin(std::optional<engine::Vec2> from) {
    receiveFrom = from;
    Restart(ReceiveCoin);
}

void Effect2dManager::PlayRedEff() {
    Restart(RedEff);
}
