#include "platform/web/web_haptics.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

// Longer than any accent the game asks for; a bad length must not buzz for minutes.
constexpr float kMaxSeconds = 5;

void Vibrate(int milliseconds) {
    if (milliseconds <= 0)
        return;
    const std::string script =
        "navigator.vibrate && navigator.vibrate(" + std::to_string(milliseconds) + ")";
    emscripten_run_script(script.c_str());
}

}  // namespace

int VibrationMilliseconds(float amplitude, float durationSeconds) {
    if (!(amplitude > 0) || !(durationSeconds > 0))
        return 0;
    return static_cast<int>(std::lround(std::fmin(durationSeconds, kMaxSeconds) * 1000));
}

void WebHaptics::Emphasis(float amplitude, float /*frequency*/) {
    Vibrate(VibrationMilliseconds(amplitude, kEmphasisMilliseconds / 1000.0f));
}

void WebHaptics::Constant(float amplitude, float /*frequency*/, float durationSeconds) {
    Vibrate(VibrationMilliseconds(amplitude, durationSeconds));
}

}  // namespace engine
