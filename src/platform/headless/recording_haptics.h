#pragma once

#include <cstddef>
#include <deque>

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

// Haptics without a motor: keeps the latest requests for tests and counts them all, so a long
// headless run does not grow with every buzz.
class RecordingHaptics : public Haptics {
  public:
    static constexpr std::size_t kKeptRequests = 512;

    void Emphasis(float amplitude, float frequency) override;
    void Constant(float amplitude, float frequency, float durationSeconds) override;

    // The latest requests (up to kKeptRequests), oldest first.
    const std::deque<HapticRequest>& requests() const { return requests_; }
    // Every request since this was made.
    std::size_t requestCount() const { return requestCount_; }

  private:
    void Keep(const HapticRequest& request);

    std::deque<HapticRequest> requests_;
    std::size_t requestCount_ = 0;
};

}  // namespace engine
