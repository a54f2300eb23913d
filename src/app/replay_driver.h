#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/input_replay.h"
#include "engine/vec.h"

namespace engine {
class World;
}

namespace app {

// A point of the 750 x 1334 reference canvas as a point of the game's screen (pixels from the
// corner of the game rectangle of an output of this size), placed as the UI's canvas scaler
// places its reference layout (scale matched half by width, half by height; the reference
// rectangle centred on the game's screen).
engine::Vec2 CanvasToScreen(engine::Vec2 canvasPoint, engine::Vec2 outputSize);

// Finds the screen centre (output pixels) of the first shown object with a name.
using ObjectLocator =
    std::function<std::optional<engine::Vec2>(engine::World& world, const std::string& name)>;
// The locator of the game's UI.
std::optional<engine::Vec2> LocateOnScreen(engine::World& world, const std::string& name);

// Feeds a replay into the world's input, one frame at a time. A tap goes down in the first
// frame at or after its time and up in the next.
class ReplayDriver {
  public:
    explicit ReplayDriver(std::vector<engine::ReplayEvent> events,
                          ObjectLocator locate = LocateOnScreen);

    // Pushes this frame's events; call from the world's input poller.
    void Apply(engine::World& world, engine::Vec2 outputSize);
    bool finished() const { return cursor_.Finished() && pendingUps_.empty(); }

  private:
    void ApplyOne(const engine::ReplayEvent& e, engine::World& world, engine::Vec2 outputSize);

    engine::ReplayCursor cursor_;
    ObjectLocator locate_;
    std::vector<engine::PointerEvent> pendingUps_;
};

}  // namespace app
