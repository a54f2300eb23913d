#include "framework/time_util.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <utility>

#include "engine/tween.h"
#include "engine/world.h"

namespace {

// A whole, non-negative number (or -0) in at least two digits.
std::string TwoDigits(float value) {
    char digits[64] = {};
    const auto written = std::to_chars(digits, digits + sizeof digits, std::fabs(value),
                                       std::chars_format::fixed, 0);
    std::string text(digits, written.ptr);
    if (text.size() < 2)
        text.insert(0, 2 - text.size(), '0');
    return text;
}

}  // namespace

std::int64_t TimeUtil::GetTime() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t wallSeconds = static_cast<std::int64_t>(timegm(&local));
    const auto sinceSecond = now - system_clock::from_time_t(seconds);
    return wallSeconds * 1000 + duration_cast<milliseconds>(sinceSecond).count();
}

float TimeUtil::GetSecond() {
    const std::chrono::duration<double> elapsed = std::chrono::system_clock::now() - _dateTime1970;
    return static_cast<float>(elapsed.count());
}

std::string TimeUtil::FormatSecond(float time) {
    // Split the magnitude: flooring a negative time per part would read -62 s as -01:58:58.
    if (time < 0.0f)
        return "-" + FormatSecond(-time);
    const float h = std::floor(time / 3600.0f);
    const float m = std::floor(time / 60.0f - h * 60.0f);
    const float s = std::floor(time - m * 60.0f - h * 3600.0f);
    return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

// A real-time sequence with no target: nothing can cancel it, and it runs on a later frame
// even for a duration of zero.
void TimeUtil::SetTimeout(std::function<void()> action, float duration) {
    engine::World::Current()
        .tweens()
        .NewSequence()
        .AppendInterval(duration > 0 ? duration : 0)
        .AppendCallback(std::move(action))
        .SetRealTime();
}
