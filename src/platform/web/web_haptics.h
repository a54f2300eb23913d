#pragma once

#include "engine/haptics.h"

namespace engine {

// Vibration through the browser's navigator.vibrate (phones' browsers that have it; elsewhere
// nothing happens). The browser takes no strength: only the length is used.
class WebHaptics : public Haptics {
  public:
    static constexpr int kEmphasisMilliseconds = 30;

    void Emphasis(float amplitude, float frequency) override;
    void Constant(float amplitude, float frequency, float durationSeconds) override;
};

// Milliseconds of vibration for a request, 0 for none (no strength, no length, not a number).
int VibrationMilliseconds(float amplitude, float durationSeconds);

}  // namespace engine
