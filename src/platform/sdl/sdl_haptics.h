#pragma once

#include <SDL.h>

#include <memory>

#include "engine/haptics.h"

namespace engine {

// Rumble on the first game controller attached; without one, nothing happens.
class SdlHaptics : public Haptics {
  public:
    static constexpr Uint32 kEmphasisMilliseconds = 30;

    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Emphasis(float amplitude, float frequency) override;
    void Constant(float amplitude, float frequency, float durationSeconds) override;

  private:
    struct ControllerClose {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };

    void Rumble(float amplitude, Uint32 milliseconds);
    SDL_GameController* Controller();

    bool ready_ = false;
    std::unique_ptr<SDL_GameController, ControllerClose> controller_;
};

// Motor strength for an amplitude of 0..1, clamped.
Uint16 RumbleStrength(float amplitude);

}  // namespace engine
