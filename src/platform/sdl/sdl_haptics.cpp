/*
 * Turns haptic requests into rumble on a game controller, which is looked up again at each request
 * so that it may be plugged in or pulled out at any time.
 */
#include "platform/sdl/sdl_haptics.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Half strength gives 0.5 * 65535 = 32767.5, rounded to 32768; anything above 1 gives 65535.
Uint16 RumbleStrength(float amplitude) {
    return static_cast<Uint16>(std::lround(std::clamp(amplitude, 0.0f, 1.0f) * 0xFFFF));
}

SdlHaptics::SdlHaptics() : ready_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlHaptics::~SdlHaptics() {
    // The controller must be closed before its subsystem shuts down.
    controller_.reset();
    if (ready_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlHaptics::Controller() {
    if (!ready_)
        return nullptr;
    // A detached controller is dropped first, so the search below can pick another in the same
    // call.
    if (controller_ && !SDL_GameControllerGetAttached(controller_.get()))
        controller_.reset();
    // Controllers come and go; look again whenever none is held.
    for (int i = 0; !controller_ && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i))
            controller_.reset(SDL_GameControllerOpen(i));
    }
    return controller_.get();
}

void SdlHaptics::Rumble(float amplitude, Uint32 milliseconds) {
    if (SDL_GameController* c = Controller()) {
        const Uint16 strength = RumbleStrength(amplitude);
        // A controller without motors refuses; that is the quiet case too.
        SDL_GameControllerRumble(c, strength, strength, milliseconds);
    }
}

void SdlHaptics::Emphasis(float amplitude, float /*frequency*/) {
    Rumble(amplitude, kEmphasisMilliseconds);
}

void SdlHaptics::Constant(float amplitude, float /*frequency*/, float durationSeconds) {
    // Capped at a minute: 0.25 s gives 250 ms, 90 s gives 60000 ms.
    const float ms = std::clamp(durationSeconds, 0.0f, 60.0f) * 1000.0f;
    Rumble(amplitude, static_cast<Uint32>(std::lround(ms)));
}

}  // namespace engine
