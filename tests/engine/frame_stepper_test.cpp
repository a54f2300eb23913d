#include "engine/frame_stepper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/world.h"

namespace {

using engine::FrameStepper;

// Presents `frames` frames `interval` seconds apart (after a first at 0) and returns the
// steps each one owed.
std::vector<int> Present(FrameStepper& stepper, double interval, int frames, double start = 0) {
    std::vector<int> due;
    for (int i = 0; i < frames; ++i)
        due.push_back(stepper.StepsDue(start + i * interval, 60));
    return due;
}

int Sum(const std::vector<int>& v) {
    int sum = 0;
    for (const int n : v)
        sum += n;
    return sum;
}

// Whatever the display's rate, ten seconds of frames are 600 steps, and no frame owes more
// than the steps its own length holds rounded up.
TEST(FrameStepper, EveryDisplayRateStepsSixtyTimesASecond) {
    struct Case {
        double hz;
        int fewest;
        int most;
    };
    const Case cases[] = {{30, 2, 2},  {60, 1, 1},    {75, 0, 1},  {90, 0, 1},   {120, 0, 1},
                          {144, 0, 1}, {59.94, 1, 2}, {240, 0, 1}, {1000, 0, 1}, {24, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        FrameStepper stepper;
        const int frames = static_cast<int>(std::lround(10 * c.hz));
        std::vector<int> due = Present(stepper, 1 / c.hz, frames + 1);
        ASSERT_EQ(due.front(), 1);  // the first frame shows something at once
        due.erase(due.begin());
        const int steps = Sum(due);
        EXPECT_NEAR(steps, 600, 1);
        for (const int n : due) {
            EXPECT_GE(n, c.fewest);
            EXPECT_LE(n, c.most);
        }
    }
}

// 120 Hz alternates: a step, then none; 90 Hz runs two of every three frames.
TEST(FrameStepper, FastDisplaysStepOnAnEvenPattern) {
    FrameStepper at120;
    std::vector<int> due = Present(at120, 1.0 / 120, 9);
    EXPECT_EQ(due, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1}));
    FrameStepper at90;
    due = Present(at90, 1.0 / 90, 7);
    EXPECT_EQ(Sum(due), 5);  // 6/90 s hold four steps after the first frame's one
}

// A stall catches up a tenth of a second (6 steps) and no more; a clock that goes back or
// stands still owes nothing; after a hold the time away is not owed.
TEST(FrameStepper, StallsCatchUpATenthOfASecondAtMost) {
    struct Case {
        const char* what;
        double gap;
        int owed;
    };
    const Case cases[] = {
        {"a long stall", 2.5, 6},       {"exactly the cap", 0.1, 6}, {"a short stall", 0.05, 3},
        {"the clock goes back", -1, 0}, {"no time at all", 0, 0},    {"half a step", 0.008, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameStepper stepper;
        ASSERT_EQ(stepper.StepsDue(100, 60), 1);
        EXPECT_EQ(stepper.StepsDue(100 + c.gap, 60), c.owed);
    }
    FrameStepper held;
    held.StepsDue(5, 60);
    held.StepsDue(5.01, 60);  // 0.6 of a step left over
    held.Hold();
    EXPECT_EQ(held.StepsDue(65, 60), 1) << "a minute away is one step, as a first frame";
    EXPECT_EQ(held.StepsDue(65 + 0.5 / 60, 60), 0) << "the leftover went with the hold";
}

// A clock reading that is no number owes the one step of a first frame and leaves nothing
// behind: the frames after it step as after a first frame.
TEST(FrameStepper, AClockThatIsNoNumberStartsAfresh) {
    const double readings[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (const double bad : readings) {
        SCOPED_TRACE(bad);
        FrameStepper stepper;
        ASSERT_EQ(stepper.StepsDue(100, 60), 1);
        EXPECT_EQ(stepper.StepsDue(bad, 60), 1);
        EXPECT_EQ(stepper.StepsDue(200, 60), 1);
        EXPECT_EQ(stepper.StepsDue(200 + 2.0 / 60, 60), 2);
        EXPECT_NEAR(stepper.SecondsToNextStep(200 + 2.0 / 60, 60), 1.0 / 60, 1e-5);
    }
}

// Uneven frames (a display that misses refreshes) still add up: nothing lost, nothing twice.
TEST(FrameStepper, UnevenFramesAddUp) {
    FrameStepper stepper;
    const double gaps[] = {0.004, 0.029, 0.016, 0.001, 0.033, 0.017, 0.0, 0.067};
    double now = 0;
    int steps = stepper.StepsDue(now, 60) - 1;
    for (const double gap : gaps) {
        now += gap;
        steps += stepper.StepsDue(now, 60);
        EXPECT_LT(stepper.SecondsToNextStep(now, 60), 1.0 / 60 + 1e-9);
    }
    EXPECT_EQ(steps, static_cast<int>(std::floor(now * 60 + 1e-6)));
}

TEST(FrameStepper, WaitsOnlyForWhatTheNextStepLacks) {
    FrameStepper stepper;
    EXPECT_EQ(stepper.SecondsToNextStep(0, 60), 0) << "before the first frame";
    stepper.StepsDue(1, 60);
    EXPECT_NEAR(stepper.SecondsToNextStep(1, 60), 1.0 / 60, 1e-5);
    EXPECT_NEAR(stepper.SecondsToNextStep(1.01, 60), 1.0 / 60 - 0.01, 1e-5);
    EXPECT_EQ(stepper.SecondsToNextStep(1.5, 60), 0);
    EXPECT_NEAR(engine::StepSeconds(-1), 1.0 / 60, 1e-12) << "the default rate";
    EXPECT_NEAR(engine::StepSeconds(30), 1.0 / 30, 1e-12);
}

// A frame's steps advance the clock by fixed steps; only the last one draws.
TEST(FrameStepper, AFrameIsDrawnOnceHoweverManyStepsItHolds) {
    engine::World world;
    int draws = 0;
    world.SetRenderer([&] { ++draws; });
    const int cases[] = {0, 1, 3, 6};
    for (const int steps : cases) {
        SCOPED_TRACE(steps);
        draws = 0;
        const std::uint64_t before = world.time().frameCount;
        const double time = world.time().time;
        engine::StepFrame(world, steps);
        EXPECT_EQ(draws, steps > 0 ? 1 : 0);
        EXPECT_EQ(world.time().frameCount - before, static_cast<std::uint64_t>(steps));
        EXPECT_NEAR(world.time().time - time, steps / 60.0, 1e-12);
        if (steps > 0) {
            EXPECT_NEAR(world.time().deltaTime, 1.0 / 60, 1e-12);
        }
    }
}

}  // namespace
