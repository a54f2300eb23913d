#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class TimeUtil {
  public:
    static constexpr std::chrono::sys_seconds _dateTime1970{};

    // Runs `action` once after `duration` real seconds, on a later frame; cannot be cancelled.
    static void SetTimeout(std::function<void()> action, float duration);

    // Milliseconds from 1970 to the local wall-clock time taken as if it were UTC.
    static std::int64_t GetTime();
    // Seconds from 1970 to now (UTC), as a float.
    static float GetSecond();
    // "hh:mm:ss", each part at least two digits; a negative time gets one leading minus.
    static std::string FormatSecond(float time);
};
