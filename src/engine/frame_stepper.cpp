#include "engine/frame_stepper.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace engine {
namespace {

// Float sums of real frame lengths land a hair short of whole steps: a frame that owes a
// step within this still runs it, rather than the next frame running two.
constexpr double kStepSlack = 1e-6;

}  // namespace

double StepSeconds(int targetFrameRate) {
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : FrameStepper::kDefaultFrameRate);
}

int FrameStepper::StepsDue(double nowSeconds, int targetFrameRate) {
    const double step = StepSeconds(targetFrameRate);
    if (!last_ || !std::isfinite(nowSeconds)) {
        // A reading that is no number is not kept: the next frame starts afresh.
        last_ = std::isfinite(nowSeconds) ? std::optional<double>(nowSeconds) : std::nullopt;
        owed_ = 0;
        return 1;
    }
    // A clock that goes back owes nothing; a stall owes at most the catch-up.
    const double real = std::clamp(nowSeconds - *last_, 0.0, kMaxCatchUpSeconds);
    last_ = nowSeconds;
    owed_ = std::min(owed_ + real, kMaxCatchUpSeconds);
    const int steps = static_cast<int>(std::floor((owed_ + kStepSlack) / step));
    owed_ = std::max(0.0, owed_ - steps * step);
    return steps;
}

double FrameStepper::SecondsToNextStep(double nowSeconds, int targetFrameRate) const {
    if (!last_)
        return 0;
    const double since = std::max(0.0, nowSeconds - *last_);
    return std::max(0.0, StepSeconds(targetFrameRate) - owed_ - since - kStepSlack);
}

void StepFrame(World& world, int steps) {
    const double seconds = StepSeconds(world.time().targetFrameRate);
    for (int i = 0; i < steps; ++i)
        world.Step(seconds, i + 1 == steps);
}

}  // namespace engine
