#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/vec.h"

namespace engine {

class World;

// Small finger numbers for SDL's touch finger ids: a new finger gets the smallest number
// not held, and gives it back when it lifts.
class FingerNumbers {
  public:
    int Press(std::int64_t id);
    // The number of a held finger; nullopt for one never pressed (or already lifted).
    std::optional<int> Find(std::int64_t id) const;
    std::optional<int> Lift(std::int64_t id);
    // Forgets every held finger; returns their numbers.
    std::vector<int> LiftAll();

  private:
    std::map<std::int64_t, int> numbers_;
};

// The input name of a key: SDL's key name in lower case ("left", "a", "space", "escape").
std::string KeyName(SDL_Keycode key);

// Turns desktop events into the world's input: the mouse is finger 0, every touch its own
// finger, keys by name (but F11, the window's own); focus and background changes pause the
// world (paused, presses reach nothing and a click or a touch goes on), closing the window
// ends the run.
class SdlEventPump {
  public:
    // Reads every waiting event. `windowSize` (points) and `outputSize` (pixels) differ on
    // high-DPI screens; pointer positions are handed on in the game's screen pixels (output
    // pixels from the corner of the letterboxed game rectangle).
    void Pump(World& world, Vec2 windowSize, Vec2 outputSize);
    void Handle(const SDL_Event& event, World& world, Vec2 windowSize, Vec2 outputSize);

    bool quitRequested() const { return quit_; }
    bool paused() const { return paused_; }
    // Whether F11 was pressed since the last call: the window toggles full screen.
    bool TakeFullScreenToggle() { return std::exchange(fullScreenAsked_, false); }

  private:
    void SetPaused(World& world, bool paused);
    void HandleWindow(const SDL_WindowEvent& event, World& world);
    // A press whose release will not come (the window lost focus) is released here.
    void ReleaseAll(World& world);

    FingerNumbers fingers_;
    Vec2 mouseAt_;
    std::map<int, Vec2> fingerAt_;  // last position of each held touch, by number
    bool mouseHeld_ = false;
    bool paused_ = false;
    bool quit_ = false;
    bool fullScreenAsked_ = false;
};

}  // namespace engine
