#pragma once

#include <deque>
#include <set>
#include <string>
#include <variant>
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

// A key going down or up, by its input name.
struct KeyChange {
    std::string key;
    bool down = false;
};

// The input of the current step: filled at the start of each step by the platform (or a
// replay), read by the UI event system and by game code. Presses are edges, not states: a
// press and its release that arrive within one step are that step's press and the next
// step's release, so a quick tap or key press is never lost between two steps. The later
// changes of the same key or finger wait behind it, in the order they came; others go on.
// A burst faster than any hand (more than kMostWaiting changes waiting) is taken at once
// rather than lagging on. While the screen is covered (a full-screen video plays), new
// presses reach nothing; the releases of presses made before still come through.
class Input {
  public:
    static constexpr std::size_t kMostWaiting = 64;

    // Forgets the last step's changes (held pointers and keys stay held), then takes the
    // changes that waited for this step.
    void BeginFrame();
    void Push(const PointerEvent& event);
    void PushKey(const std::string& key, bool down);
    void SetCovered(bool covered) { covered_ = covered; }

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
    using Change = std::variant<PointerEvent, KeyChange>;

    void Take(const Change& change);
    void Deliver(const Change& change);
    // Whether `change` must wait for the next step: it releases a press of this step, or
    // an earlier change of its key or finger waits.
    bool MustWait(const Change& change) const;
    bool Releases(const Change& change) const;
    bool Waiting(const Change& change) const;
    // Whether a covered screen swallows `change` (a press, or what follows a swallowed one).
    bool Swallowed(const Change& change);
    void Apply(const PointerEvent& event);
    void Apply(const KeyChange& change);

    std::vector<PointerEvent> events_;
    bool primaryDown_ = false;
    bool primaryHeld_ = false;
    bool primaryUp_ = false;
    Vec2 primaryPosition_;
    std::set<std::string> held_;
    std::set<std::string> pressed_;
    std::set<std::string> released_;
    std::set<int> fingersHeld_;
    std::set<int> fingersPressed_;  // went down this step
    std::deque<Change> waiting_;
    bool covered_ = false;
    std::set<int> swallowedFingers_;
    std::set<std::string> swallowedKeys_;
};

}  // namespace engine
