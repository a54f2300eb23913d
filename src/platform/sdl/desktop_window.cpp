#include "platform/sdl/desktop_window.h"

#include <SDL_image.h>

#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

// Frames after leaving full screen before the window's size is believed again.
constexpr int kSettlingFrames = 30;
constexpr Uint32 kNotPlainWindowed =
    SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;

std::string PlaceText(const WindowRect& r) {
    return std::to_string(r.w) + " x " + std::to_string(r.h) + " at " + std::to_string(r.x) + ", " +
           std::to_string(r.y);
}

}  // namespace

std::vector<WindowRect> UsableDisplayAreas() {
    std::vector<WindowRect> areas;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0)
            continue;
        if (r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(
    const std::string& title, const std::optional<std::filesystem::path>& folder,
    std::string& whyNot) {
    std::optional<WindowStateFile> state;
    if (folder)
        state.emplace(*folder);
    const std::vector<WindowRect> areas = UsableDisplayAreas();
    const WindowRect place = PlaceWindow(state ? state->remembered() : std::nullopt, areas);
    SdlWindowPtr window(SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        whyNot = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    const int display = SDL_GetWindowDisplayIndex(window.get());
    SDL_Rect usable{};
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        const WindowSize least = MinimumWindowSize({usable.x, usable.y, usable.w, usable.h});
        SDL_SetWindowMinimumSize(window.get(), least.w, least.h);
    } else {
        SDL_SetWindowMinimumSize(window.get(), kMinimumWindow.w, kMinimumWindow.h);
    }
    Log::Line("window " + PlaceText(place));
    return std::make_unique<DesktopWindow>(std::move(window), std::move(state), place);
}

DesktopWindow::DesktopWindow(SdlWindowPtr window, std::optional<WindowStateFile> state,
                             WindowRect place)
    : window_(std::move(window)), state_(std::move(state)), windowed_(place) {}

void DesktopWindow::SetIcon(const std::string& path) {
    const SdlSurfacePtr icon(IMG_Load(path.c_str()));
    if (!icon) {
        Log::Warning("no window icon: cannot read " + path + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_.get(), icon.get());
}

void DesktopWindow::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full)
        Track();
    if (SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("cannot change to ") + (full ? "a window" : "full screen") + ": " +
                     SDL_GetError());
        return;
    }
    // Back in a window, SDL and the window manager report the full-screen size for a while
    // (without a window manager, for good): the windowed place is put back, and not read
    // again until things have settled.
    if (full) {
        SDL_SetWindowSize(window_.get(), windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
        settlingFrames_ = kSettlingFrames;
    }
    Log::Line(full ? "full screen off" : "full screen on");
}

void DesktopWindow::Track() {
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if (settlingFrames_ > 0) {
        --settlingFrames_;
        return;
    }
    if ((flags & kNotPlainWindowed) != 0)
        return;
    WindowRect now;
    SDL_GetWindowPosition(window_.get(), &now.x, &now.y);
    SDL_GetWindowSize(window_.get(), &now.w, &now.h);
    if (now.w > 0 && now.h > 0)
        windowed_ = now;
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, nullptr, nullptr) == 0)
        frame_ = {left, top};
}

void DesktopWindow::RememberPlace() {
    // A new window is placed by its frame's corner (the window manager puts the frame where
    // it is asked to): the frame's corner is kept, or the window would creep down by its
    // title bar each run.
    if (state_)
        state_->Save(
            {windowed_.x - frame_.left, windowed_.y - frame_.top, windowed_.w, windowed_.h});
}

}  // namespace engine
