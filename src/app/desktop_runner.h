#pragma once

#include <optional>
#include <string>

#include "app/options.h"
#include "engine/data_folder.h"

namespace app {

// Longest frame the game is shown, so a stall (a dragged window, a debugger) is not a leap.
constexpr double kMaxFrameSeconds = 0.1;

// Whether a window can be tried: a display server is named (DISPLAY or WAYLAND_DISPLAY), or
// SDL is told which video driver to use (SDL_VIDEODRIVER: a console or offscreen driver).
bool HasDisplay(const engine::EnvLookup& env = engine::SystemEnv);

// Game seconds for one frame of `realSeconds` on the real clock.
double FrameSeconds(double realSeconds);

// Opens the portrait window and runs the game on the real clock until the window closes or
// is destroyed (or until --frames / --seconds are used up). The log goes to inkbrawl.log in
// the data folder, with notices, warnings and errors also on the console. Nullopt, with the
// reason in `whyNot`, when there is no display to open a window on.
std::optional<int> RunDesktop(const Options& options, std::string& whyNot);

}  // namespace app
