#pragma once

#include <optional>
#include <vector>

namespace engine {

// A window's place on the desktop in screen points: top-left corner and size.
struct WindowRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowSize {
    int w = 0;
    int h = 0;
    bool operator==(const WindowSize&) const = default;
};

// A first window leaves a tenth of the screen for panels, title bars and the desktop.
constexpr double kScreenShare = 0.9;
// Smaller than this the buttons are too small to hit: about 40 % of the canvas.
constexpr WindowSize kMinimumWindow{300, 534};

// The smallest window allowed on a display with this usable area: kMinimumWindow, shrunk
// (keeping the portrait shape) on a display too small for it.
WindowSize MinimumWindowSize(const WindowRect& usable);

// A first window on a display: portrait at the game's shape, as large as fits in 90 % of
// the usable area's height and width, centred on it.
WindowRect FitWindow(const WindowRect& usable);

// Where the window opens. `usable` holds the usable area of every display, the first one
// being where a new window goes. A remembered place is used when its centre is on a display
// that it fits on (moved inside that display if it sticks out, grown to the minimum if it is
// smaller); else (the monitor it was on is gone, it is larger than the display) the window
// is fitted to the first display. No displays: fitted to a small laptop's screen.
WindowRect PlaceWindow(const std::optional<WindowRect>& remembered,
                       const std::vector<WindowRect>& usable);

}  // namespace engine
