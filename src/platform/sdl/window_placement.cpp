#include "platform/sdl/window_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/letterbox.h"

namespace engine {
namespace {

// What a display we know nothing about is taken to be.
constexpr WindowRect kUnknownDisplay{0, 0, 1280, 720};

// The largest window of the game's portrait shape inside `w` x `h`, as the game's picture
// is letterboxed inside the window.
WindowSize LargestInside(int w, int h) {
    const Rect box = GameRect({static_cast<float>(w), static_cast<float>(h)});
    return {std::max(static_cast<int>(box.w), 1), std::max(static_cast<int>(box.h), 1)};
}

bool Contains(const WindowRect& area, int x, int y) {
    return x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
}

WindowRect CentredOn(const WindowRect& area, WindowSize size) {
    return {area.x + (area.w - size.w) / 2, area.y + (area.h - size.h) / 2, size.w, size.h};
}

}  // namespace

WindowSize MinimumWindowSize(const WindowRect& usable) {
    if (usable.w >= kMinimumWindow.w && usable.h >= kMinimumWindow.h)
        return kMinimumWindow;
    return LargestInside(usable.w, usable.h);
}

WindowRect FitWindow(const WindowRect& usable) {
    const auto share = [](int length) {
        return static_cast<int>(std::floor(length * kScreenShare));
    };
    WindowSize size = LargestInside(share(usable.w), share(usable.h));
    // A display too small for 90 % of it to hold the minimum still gets a usable window.
    const WindowSize least = MinimumWindowSize(usable);
    if (size.w < least.w || size.h < least.h)
        size = least;
    return CentredOn(usable, size);
}

WindowRect PlaceWindow(const std::optional<WindowRect>& remembered,
                       const std::vector<WindowRect>& usable) {
    const WindowRect first = usable.empty() ? kUnknownDisplay : usable.front();
    if (!remembered)
        return FitWindow(first);
    const WindowRect& r = *remembered;
    const auto home = std::find_if(usable.begin(), usable.end(), [&](const WindowRect& area) {
        return Contains(area, r.x + r.w / 2, r.y + r.h / 2);
    });
    if (home == usable.end() || r.w > home->w || r.h > home->h)
        return FitWindow(first);
    const WindowSize least = MinimumWindowSize(*home);
    const WindowRect& area = *home;
    WindowRect place = r;
    place.w = std::max(place.w, least.w);
    place.h = std::max(place.h, least.h);
    // Every edge on the display: the bottom row and the title bar stay reachable.
    place.x = std::clamp(place.x, area.x, area.x + area.w - place.w);
    place.y = std::clamp(place.y, area.y, area.y + area.h - place.h);
    return place;
}

}  // namespace engine
