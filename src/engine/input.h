#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/vec.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One pointer change in output pixels (origin top left, y down). Finger 0 is the mouse or
// the first touch; every other touch has its own finger number.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int finger = 0;
    Vec2 position;
};

// The input of the current frame: filled at the start of each frame by the platform (or a
// replay), read by the UI event system and by game code.
class Input {
  public:
    // Forgets the last frame's changes; held pointers and keys stay held.
    void BeginFrame();
    void Push(const PointerEvent& event);
    void PushKey(const std::string& key, bool down);

    const std::vector<PointerEvent>& pointerEvents() const { return events_; }
    // The primary pointer (finger 0): went down, is held, went up this frame.
    bool GetMouseButtonDown() const { return primaryDown_; }
    bool GetMouseButton() const { return primaryHeld_; }
    bool GetMouseButtonUp() const { return primaryUp_; }
    // Last known position of the primary pointer.
    Vec2 mousePosition() const { return primaryPosition_; }

    // Keys by lower-case name: "left", "right", "a", "d", "space", "escape", ...
    bool GetKey(const std::string& key) const { return held_.contains(key); }
    bool GetKeyDown(const std::string& key) const { return pressed_.contains(key); }
    bool GetKeyUp(const std::string& key) const { return released_.contains(key); }

  private:
    std::vector<PointerEvent> events_;
    bool primaryDown_ = false;
    bool primaryHeld_ = false;
    bool primaryUp_ = false;
    Vec2 primaryPosition_;
    std::set<std::string> held_;
    std::set<std::string> pressed_;
    std::set<std::string> released_;
};

}  // namespace engine
