#include "engine/input.h"

namespace engine {

void Input::BeginFrame() {
    events_.clear();
    primaryDown_ = false;
    primaryUp_ = false;
    pressed_.clear();
    released_.clear();
}

void Input::Push(const PointerEvent& event) {
    events_.push_back(event);
    if (event.finger != 0)
        return;
    primaryPosition_ = event.position;
    if (event.phase == PointerPhase::Down) {
        primaryDown_ = true;
        primaryHeld_ = true;
    } else if (event.phase == PointerPhase::Up) {
        primaryUp_ = true;
        primaryHeld_ = false;
    }
}

void Input::PushKey(const std::string& key, bool down) {
    if (down) {
        if (held_.insert(key).second)
            pressed_.insert(key);
    } else if (held_.erase(key) > 0) {
        released_.insert(key);
    }
}

}  // namespace engine
