#pragma once

#include <optional>

namespace engine {

class World;

// Turns presented frames of any length into the world's fixed steps, so that what the game
// counts per step keeps its speed on a 30, 90, 120 or 144 Hz display: each frame runs the
// steps that the real time since the last one owes (0, 1 or more), and a stall (a dragged
// window, a debugger) catches up at most kMaxCatchUpSeconds.
class FrameStepper {
  public:
    static constexpr double kMaxCatchUpSeconds = 0.1;
    static constexpr int kDefaultFrameRate = 60;

    // The steps owed by a frame presented at `nowSeconds` on a real clock. The first frame
    // owes one step, so that something shows at once.
    int StepsDue(double nowSeconds, int targetFrameRate);
    // Real seconds from `nowSeconds` until the next step is owed (0 when one is owed now).
    double SecondsToNextStep(double nowSeconds, int targetFrameRate) const;
    // The time until the next frame is not game time (a pause, a hidden page).
    void Hold() { last_.reset(); }

  private:
    std::optional<double> last_;
    double owed_ = 0;  // real seconds not yet stepped
};

// Seconds of one step at `targetFrameRate` (the default rate for -1 or 0).
double StepSeconds(int targetFrameRate);

// Runs one presented frame's `steps` world steps of StepSeconds each; only the last one
// draws, so a frame is drawn once however many steps it holds.
void StepFrame(World& world, int steps);

}  // namespace engine
