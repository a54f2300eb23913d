#include "platform/headless/recording_haptics.h"

namespace engine {

void RecordingHaptics::Emphasis(float amplitude, float frequency) {
    requests_.push_back({HapticRequest::Kind::Emphasis, amplitude, frequency, 0});
}

void RecordingHaptics::Constant(float amplitude, float frequency, float durationSeconds) {
    requests_.push_back({HapticRequest::Kind::Constant, amplitude, frequency, durationSeconds});
}

}  // namespace engine
