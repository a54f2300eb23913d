/*
 * Shows a text on a pooled toast, or on a new one when the pool has none, sizes the box to the
 * text and scales it up. A timer later hides the toast and returns it to the pool.
 */
#include "framework/message_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "framework/time_util.h"

void MessageManager::Awake() {
    I = this;
}

void MessageManager::Msg(const std::string& content) {
    engine::SceneObject* toast = nullptr;
    // Handles whose object is gone yield null and are discarded until a live one turns up.
    while (!msgPool.empty() && !toast) {
        toast = msgPool.front().Get();
        msgPool.pop_front();
    }
    if (!toast)
        toast = &world().Instantiate(msgTemplate, &gameObject());
    toast->SetActive(true);

    auto* text = toast->GetComponentInChildren<engine::Text>(true);
    auto* rect = toast->GetComponent<engine::RectTransform>();
    if (text && rect) {
        text->SetText(content);
        const float w = text->preferredWidth();
        const auto f = static_cast<float>(text->fontSize());
        const float s = text->lineSpacing();
        // A preferred width of 1400 gives ceil(1400 / 650) = 3 lines in a box 660 wide.
        const float lines = w <= kMaxLineWidth ? 1.0f : std::ceil(w / kMaxLineWidth);
        rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, std::min(w, kMaxLineWidth) + 10);
        rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, lines * (s + f) + 10);
        rect->SetAnchoredPosition({0, 0});
    }
    toast->SetLocalScale({0, 0, 0});
    world().tweens().ScaleTo(*toast, {1, 1, 1}, 0.2);

    // The timer can't be cancelled, so it holds handles and checks both: toast or manager may be
    // gone by then.
    engine::Handle<engine::SceneObject> shown(toast);
    engine::Handle<MessageManager> self(this);
    TimeUtil::SetTimeout(
        [shown, self] {
            engine::SceneObject* o = shown.Get();
            if (!o)
                return;
            o->SetActive(false);
            if (self)
                self->msgPool.push_back(shown);
        },
        kShowSeconds);
}
