/*
 * Holds the toggles of a group and switches the others off when one comes on. Toggles register
 * themselves and are kept as handles, so a destroyed one reads as null and is skipped.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& t) {
    Handle<Toggle> h(t);
    if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end())
        toggles_.push_back(h);
}

void ToggleGroup::Unregister(const Toggle& t) {
    // Handles whose toggle is gone are swept out here as well.
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return h.Get() == &t || !h; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> live;
    for (const Handle<Toggle>& h : toggles_) {
        if (Toggle* t = h.Get())
            live.push_back(t);
    }
    return live;
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    // Registration order decides which toggle is found first.
    for (Toggle* t : toggles()) {
        if (t->isOn())
            return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : toggles())
        t->Set(false, notify);
}

void ToggleGroup::NotifyToggleOn(const Toggle& on, bool notify) {
    // Handles: a listener may destroy a toggle of the group.
    const std::vector<Handle<Toggle>> all = toggles_;
    for (const Handle<Toggle>& h : all) {
        Toggle* t = h.Get();
        if (t && t != &on)
            t->Set(false, notify);
    }
}

}  // namespace engine
