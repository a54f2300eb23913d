#include "ui/btn_move.h"

#include "engine/world.h"

void BtnMove::Write(bool down) const {
    if (GameManager::I)
        (*GameManager::I).*flag_ = down;
}

void BtnMove::OnPointerDown(const engine::PointerData& data) {
    fingers_.insert(data.finger);
    Write(true);
}

void BtnMove::OnPointerUp(const engine::PointerData& data) {
    if (fingers_.erase(data.finger) == 0)
        return;
    Write(heldByPointer() || keyHeld_);
}

// The flag is written only when a key changes, so the end screen's reset of the flags is
// not undone by a button that merely exists.
void BtnMove::Update() {
    const engine::Input& input = world().input();
    const bool held = input.GetKey(key_) || input.GetKey(altKey_);
    if (held == keyHeld_)
        return;
    keyHeld_ = held;
    Write(held || heldByPointer());
}

// A button hidden while held never hears its finger lift: let go now.
void BtnMove::OnDisable() {
    if (fingers_.empty() && !keyHeld_)
        return;
    fingers_.clear();
    keyHeld_ = false;
    Write(false);
}
