/*
 * Changes views by tweening local x: Open first sends the old view towards -width through Close,
 * then brings the new one from +width to 0, so both slides run together.
 */
#include "framework/view_manager.h"

#include "engine/world.h"
#include "framework/engine_util.h"

void ViewManager::Awake() {
    I = this;
    rectTransform = gameObject().GetComponent<engine::RectTransform>();
}

void ViewManager::Start() {
    if (!defaultView.empty())
        Open(defaultView);
}

void ViewManager::Open(const std::string& url) {
    Close();
    engine::SceneObject& view = world().Instantiate(url, &gameObject());
    curView = view;
    // Without a RectTransform the width is 0, so views change in place.
    const float width = rectTransform ? rectTransform->width() : 0;
    if (auto* rect = view.GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({width, 0});
    } else {
        view.SetLocalPosition({width, 0, 0});
    }
    world().tweens().MoveLocalX(view, 0, kSlideSeconds);
}

void ViewManager::Close() {
    engine::SceneObject* view = curView.Get();
    if (!view)
        return;
    const float width = rectTransform ? rectTransform->width() : 0;
    world().tweens().MoveLocalX(*view, -width, kSlideSeconds);
    // The 0.23 s delay outlasts the 0.2 s slide.
    EngineUtil::DestroyAfter(*view, kDestroyDelay);
}
