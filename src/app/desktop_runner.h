#pragma once

#include <optional>
#include <string>

#include "app/options.h"
#include "engine/data_folder.h"

namespace app {

// Whether a window can be tried: a display server is named (DISPLAY or WAYLAND_DISPLAY), or
// SDL is told which video driver to use (SDL_VIDEODRIVER: a console or offscreen driver).
bool HasDisplay(const engine::EnvLookup& env = engine::SystemEnv);

// Opens the portrait window and runs the game in fixed steps on the real clock (as many a
// presented frame as the time since the last one owes) until the window closes or
// is destroyed (or until --frames / --seconds are used up). The log goes to inkbrawl.log in
// the data folder, with notices, warnings and errors also on the console. Nullopt, with the
// reason in `whyNot`, when there is no display to open a window on.
std::optional<int> RunDesktop(const Options& options, std::string& whyNot);

}  // namespace app
