#pragma once

#include <cstdint>

namespace engine {

// Slack for comparing clock sums: float sums of 1/60 s land a hair short of round durations,
// so a wait or a tween that is due "now" still counts as due.
inline constexpr double kTimeEpsilon = 1e-6;

// Clock readings of the running world. Game time is scaled; real time is not.
struct TimeState {
    double time = 0;       // game seconds since start
    double deltaTime = 0;  // game seconds of this frame
    double realtime = 0;   // real seconds since start
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    std::uint64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: the platform's default
};

// Read access for game code: the clock of the current world.
class Time {
  public:
    static float time();
    static float deltaTime();
    static float realtimeSinceStartup();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static std::uint64_t frameCount();
    static double timeScale();
    static void SetTimeScale(double scale);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
