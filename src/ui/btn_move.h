#pragma once

#include <set>
#include <string>

#include "engine/component.h"
#include "engine/ui/pointer_handlers.h"
#include "game/game_manager.h"

// A steering button of the battle screen: its game-state flag is up while any finger holds
// the button or one of its desktop keys is held. Each finger counts on its own, so lifting a
// finger from another button never releases this one.
class BtnMove : public engine::Component,
                public engine::PointerDownHandler,
                public engine::PointerUpHandler {
  public:
    void OnPointerDown(const engine::PointerData& data) override;
    void OnPointerUp(const engine::PointerData& data) override;

    bool heldByPointer() const { return !fingers_.empty(); }

  protected:
    BtnMove(bool GameManager::*flag, std::string key, std::string altKey)
        : flag_(flag), key_(std::move(key)), altKey_(std::move(altKey)) {}
    void Update() override;
    void OnDisable() override;

  private:
    void Write(bool down) const;

    bool GameManager::*flag_;
    std::string key_;
    std::string altKey_;
    std::set<int> fingers_;
    bool keyHeld_ = false;
};
