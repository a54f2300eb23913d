#include "drawing/guide_manager.h"

#include "engine/log.h"

void GuideManager::Awake() {
    I = this;
}

void GuideManager::Add(engine::RectTransform& target) {
    wait.emplace_back(&target);
}

void GuideManager::Clear() {
    wait.clear();
}

void GuideManager::Play() {
    // Highlighting queued targets in turn is not part of the game yet.
}

void GuideManager::OnBtnClick() {
    engine::Log::Line("************LL:");
}
