#pragma once

namespace engine {

// The phone's vibration motor. Amplitude and frequency run from 0 to 1.
class Haptics {
  public:
    virtual ~Haptics() = default;

    // One short accent.
    virtual void Emphasis(float amplitude, float frequency) = 0;
    virtual void Constant(float amplitude, float frequency, float durationSeconds) = 0;
};

}  // namespace engine
