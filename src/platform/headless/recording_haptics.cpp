/*
 * Turns both kinds of request into one record shape and sends them through Keep, which drops the
 * oldest beyond the limit while the total goes on counting.
 */
#include "platform/headless/recording_haptics.h"

namespace engine {

void RecordingHaptics::Emphasis(float amplitude, float frequency) {
    Keep({HapticRequest::Kind::Emphasis, amplitude, frequency, 0});
}

void RecordingHaptics::Constant(float amplitude, float frequency, float durationSeconds) {
    Keep({HapticRequest::Kind::Constant, amplitude, frequency, durationSeconds});
}

void RecordingHaptics::Keep(const HapticRequest& request) {
    requests_.push_back(request);
    if (requests_.size() > kKeptRequests)
        requests_.pop_front();
    ++requestCount_;
}

}  // namespace engine
