/*
 * Drains SDL's event queue and turns it into pointer phases, key names and pause changes for the
 * world. Pointer positions are first brought to output pixels, then moved to the corner of the
 * game rectangle. The pump remembers which mouse button and fingers are down and where they last
 * were, so that losing focus can end each press at a known point. The pause flag decides whether a
 * press reaches the game or only wakes it.
 */
#include "platform/sdl/sdl_event_pump.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/input.h"
#include "engine/letterbox.h"
#include "engine/world.h"

namespace engine {
namespace {

// Output pixels per window point on each axis: an 800 x 600 window with a 1600 x 1200 output gives
// {2, 2}. A window without a size gives {1, 1}, which avoids dividing by zero.
Vec2 Scale(Vec2 windowSize, Vec2 outputSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0)
        return {1, 1};
    return {outputSize.x / windowSize.x, outputSize.y / windowSize.y};
}

// Output pixels to the game's screen, whose origin is the game rectangle's corner; a point in
// a margin lies off that screen (negative, or past its size), where nothing takes it.
Vec2 GamePoint(Vec2 outputPoint, Vec2 outputSize) {
    const Rect game = GameRect(outputSize);
    return {outputPoint.x - game.x, outputPoint.y - game.y};
}

Vec2 MousePoint(int x, int y, Vec2 windowSize, Vec2 outputSize) {
    const Vec2 s = Scale(windowSize, outputSize);
    return GamePoint({static_cast<float>(x) * s.x, static_cast<float>(y) * s.y}, outputSize);
}

// Touch positions come as shares of the window, which covers the whole output.
Vec2 FingerPoint(float x, float y, Vec2 outputSize) {
    return GamePoint({x * outputSize.x, y * outputSize.y}, outputSize);
}

}  // namespace

// A finger already held keeps its number. Otherwise the held numbers are collected and the first
// gap is taken: with 0 and 2 held, the new finger becomes 1.
int FingerNumbers::Press(std::int64_t id) {
    if (const auto held = Find(id))
        return *held;
    std::set<int> taken;
    for (const auto& [_, n] : numbers_)
        taken.insert(n);
    int n = 0;
    while (taken.contains(n))
        ++n;
    numbers_[id] = n;
    return n;
}

std::optional<int> FingerNumbers::Find(std::int64_t id) const {
    const auto it = numbers_.find(id);
    if (it == numbers_.end())
        return std::nullopt;
    return it->second;
}

// The number is looked up before the erase, which would lose it. Lifting an unknown id erases
// nothing and returns nullopt.
std::optional<int> FingerNumbers::Lift(std::int64_t id) {
    const auto n = Find(id);
    numbers_.erase(id);
    return n;
}

std::vector<int> FingerNumbers::LiftAll() {
    std::vector<int> out;
    for (const auto& [_, n] : numbers_)
        out.push_back(n);
    numbers_.clear();
    // The map runs in order of SDL's ids, so the numbers need sorting to come out ascending.
    std::sort(out.begin(), out.end());
    return out;
}

std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void SdlEventPump::Pump(World& world, Vec2 windowSize, Vec2 outputSize) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event, world, windowSize, outputSize);
}

// The world is told only of real changes: minimizing may bring both a focus loss and a minimize
// event, and the second one ends here.
void SdlEventPump::SetPaused(World& world, bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    world.NotifyPause(paused);
}

// Each release is pushed at the last known position, as no event brings one. The positions are
// cleared only after the loop has read them. Calling this with nothing held pushes nothing.
void SdlEventPump::ReleaseAll(World& world) {
    if (mouseHeld_) {
        mouseHeld_ = false;
        world.input().Push({PointerPhase::Up, 0, mouseAt_});
    }
    for (const int n : fingers_.LiftAll())
        world.input().Push({PointerPhase::Up, n, fingerAt_[n]});
    fingerAt_.clear();
}

void SdlEventPump::HandleWindow(const SDL_WindowEvent& event, World& world) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // Presses end before the world hears of the pause, so their releases come ahead of it.
            ReleaseAll(world);
            SetPaused(world, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            SetPaused(world, false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            // A resize needs nothing here: the output size is read every frame.
            break;
    }
}

void SdlEventPump::Handle(const SDL_Event& event, World& world, Vec2 windowSize, Vec2 outputSize) {
    Input& input = world.input();
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window, world);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseAll(world);
            SetPaused(world, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(world, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as touch events of their own; their mouse copies are ignored.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (paused_) {
                // A click on the paused game goes on with it, and reaches nothing itself.
                if (down)
                    SetPaused(world, false);
                break;
            }
            // Drops a repeated press or release. It also drops the release of a click that only
            // resumed the game, since that press never set mouseHeld_, and a release that arrives
            // after ReleaseAll has already sent one.
            if (down == mouseHeld_)
                break;
            mouseHeld_ = down;
            const Vec2 at = MousePoint(event.button.x, event.button.y, windowSize, outputSize);
            mouseAt_ = at;
            input.Push({down ? PointerPhase::Down : PointerPhase::Up, 0, at});
            break;
        }
        case SDL_MOUSEMOTION:
            // Movement counts only during a press; hovering is not passed on.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_)
                break;
            mouseAt_ = MousePoint(event.motion.x, event.motion.y, windowSize, outputSize);
            input.Push({PointerPhase::Move, 0, mouseAt_});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mirror of the mouse check above: touches that SDL makes up from the mouse would
            // otherwise count the same press twice.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
                break;
            const std::int64_t id = event.tfinger.fingerId;
            const Vec2 at = FingerPoint(event.tfinger.x, event.tfinger.y, outputSize);
            if (event.type == SDL_FINGERDOWN && paused_) {
                // The finger gets no number here, so its later moves and its lift find nothing and
                // are dropped as well.
                SetPaused(world, false);  // as a click: it goes on, and reaches nothing
            } else if (event.type == SDL_FINGERDOWN) {
                const int n = fingers_.Press(id);
                fingerAt_[n] = at;
                input.Push({PointerPhase::Down, n, at});
            } else if (event.type == SDL_FINGERMOTION) {
                // A finger that ReleaseAll has already lifted has no number any more, so the rest
                // of its movement is ignored.
                if (const auto n = fingers_.Find(id)) {
                    fingerAt_[*n] = at;
                    input.Push({PointerPhase::Move, *n, at});
                }
            } else if (const auto n = fingers_.Lift(id)) {
                fingerAt_.erase(*n);
                input.Push({PointerPhase::Up, *n, at});
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat != 0)
                break;
            // The window's own key: the game never hears it.
            if (event.key.keysym.sym == SDLK_F11) {
                // The request stays set until TakeFullScreenToggle clears it; the key's release
                // must not wipe out a press not yet taken.
                fullScreenAsked_ = fullScreenAsked_ || event.type == SDL_KEYDOWN;
                break;
            }
            // A paused game hears no new key; keys let go still let go.
            if (paused_ && event.type == SDL_KEYDOWN)
                break;
            input.PushKey(KeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

}  // namespace engine
