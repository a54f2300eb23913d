#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/window_placement.h"
#include "platform/sdl/window_state_file.h"

namespace engine {

// The game's desktop window: opened where the player left it (or fitted to the screen), no
// smaller than the game can be played in, with the game's icon; toggles full screen and
// remembers its last windowed place in the data folder.
class DesktopWindow {
  public:
    // Opens the window; nullptr with SDL's reason in `whyNot`. Without a data folder the
    // place is not remembered.
    static std::unique_ptr<DesktopWindow> Open(const std::string& title,
                                               const std::optional<std::filesystem::path>& folder,
                                               std::string& whyNot);

    SDL_Window& sdl() { return *window_; }
    // The picture at `path` as the window's icon; one log line, and no icon, when it cannot
    // be read.
    void SetIcon(const std::string& path);
    // Between windowed and full screen (the desktop's own mode, no mode switch).
    void ToggleFullScreen();
    // Once a frame: notes the place while the window is in its plain windowed state.
    void Track();
    // Stores the last windowed place for the next run.
    void RememberPlace();

    const WindowRect& windowedPlace() const { return windowed_; }

    // Open() makes one.
    DesktopWindow(SdlWindowPtr window, std::optional<WindowStateFile> state, WindowRect place);

  private:
    SdlWindowPtr window_;
    std::optional<WindowStateFile> state_;
    WindowRect windowed_;  // where the inside of the window is, without the frame
    // The frame's left and top borders, when the window manager tells them.
    struct Borders {
        int left = 0;
        int top = 0;
    } frame_;
    int settlingFrames_ = 0;
};

// The usable area of every display, the primary first (empty when SDL knows of none).
std::vector<WindowRect> UsableDisplayAreas();

}  // namespace engine
