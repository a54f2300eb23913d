#pragma once

#include <vector>

#include "engine/haptics.h"

namespace engine {

struct HapticRequest {
    enum class Kind { Emphasis, Constant };

    Kind kind = Kind::Emphasis;
    float amplitude = 0;
    float frequency = 0;
    float durationSeconds = 0;  // 0 for an emphasis

    bool operator==(const HapticRequest&) const = default;
};

// Haptics without a motor: keeps every request for tests and the headless runner.
class RecordingHaptics : public Haptics {
  public:
    void Emphasis(float amplitude, float frequency) override;
    void Constant(float amplitude, float frequency, float durationSeconds) override;

    const std::vector<HapticRequest>& requests() const { return requests_; }

  private:
    std::vector<HapticRequest> requests_;
};

}  // namespace engine
