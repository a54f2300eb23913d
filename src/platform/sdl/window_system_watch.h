#pragma once

#include <SDL.h>

#include <functional>

namespace engine {

// Notices when the window system takes the window away from outside: another program
// destroys it, or the connection to the display is lost (the server ends, the client is
// killed). SDL 2.26 has no event for either on X11: Xlib's default handlers print the error
// and end the program with code 1, so the run ends without its save.
//
// Here a destroyed window (its DestroyNotify, or an error about it) reads as lost, for the
// run to end as on a close request, and other X errors are logged and ignored. A lost
// connection is final in Xlib (its handler must not return): the last words run, and the
// program ends with code 0. Elsewhere than X11 this watches nothing.
class WindowSystemWatch {
  public:
    // Once SDL's video is up; before the window is made, so that it outlives the window,
    // whose destruction may meet errors of its own.
    WindowSystemWatch();
    ~WindowSystemWatch();
    WindowSystemWatch(const WindowSystemWatch&) = delete;
    WindowSystemWatch& operator=(const WindowSystemWatch&) = delete;

    // The window whose loss ends the run.
    void Watch(SDL_Window& window);
    bool windowLost() const;
    // What the run does when the display is gone for good (save, write what a tool asked
    // for); it must not use the display.
    void SetLastWords(std::function<void()> lastWords);
};

}  // namespace engine
