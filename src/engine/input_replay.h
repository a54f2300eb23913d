#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reference_screen.h"

namespace engine {

// Replay files give pointer positions on the reference canvas: origin top left, y down.
constexpr float kReplayCanvasWidth = kReferenceScreenSize.x;
constexpr float kReplayCanvasHeight = kReferenceScreenSize.y;
constexpr int kReplayMaxFingers = 10;
// How far from the canvas a replayed point may lie (a finger slides off the window).
constexpr float kReplayMaxReach = 100000;

enum class ReplayKind { Down, Move, Up, Tap, Key };

// One timed input of a replay file. Which fields matter depends on the kind: pointer
// events use x, y and finger; a tap names an object; a key event names a key and a side.
struct ReplayEvent {
    double time = 0;  // game seconds
    ReplayKind kind = ReplayKind::Down;
    float x = 0;
    float y = 0;
    int finger = 0;
    std::string objectName;
    std::string keyName;
    bool keyDown = false;

    bool operator==(const ReplayEvent&) const = default;
};

// One event a line:
//   <seconds> down|move|up <x> <y> [finger]
//   <seconds> tap <ObjectName>            (the rest of the line, blanks included)
//   <seconds> key <name> down|up
// `#` starts a comment anywhere; blank lines are ignored. A bad line is skipped with one
// log line naming `sourceName` and its line number. Events come back sorted by time,
// lines with equal times in file order.
std::vector<ReplayEvent> ParseReplay(std::string_view text, std::string_view sourceName);

// Nullopt, with a log line, when the file cannot be read.
std::optional<std::vector<ReplayEvent>> ParseReplayFile(const std::string& path);

// Hands out each event once, at the first frame at or after its time.
class ReplayCursor {
  public:
    explicit ReplayCursor(std::vector<ReplayEvent> events);

    // The events with time <= now that were not handed out before, in order.
    std::vector<ReplayEvent> Due(double now);
    bool Finished() const { return next_ == events_.size(); }

  private:
    std::vector<ReplayEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace engine
