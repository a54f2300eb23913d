#include <gtest/gtest.h>

#include <vector>

#include "drawing/guide_draw_line.h"
#include "engine/render/line_renderer.h"
#include "support/service_world.h"

namespace {

using engine::Vec3;

// A guide over a five-point outline in a bare world, stepped frame by frame.
class GuideDrawLineTest : public testing::Test {
  protected:
    ServiceWorld env;
    const std::vector<Vec3> outline{
        {0, 100, 0}, {-80, 0, 0}, {0, -100, 0}, {80, 0, 0}, {40, 60, 0}};
    engine::SceneObject& guide = env.world.CreateObject("Guide");
    engine::SceneObject& pen = env.world.CreateObject("Pen", &guide);
    engine::LineRenderer& line =
        env.world.CreateObject("Line", &guide).AddComponent<engine::LineRenderer>();
    GuideDrawLine& tracer = guide.AddComponent<GuideDrawLine>();

    GuideDrawLineTest() {
        tracer.line = &line;
        tracer.pen = &pen;
        tracer.iconOutline = &outline;
    }
    int Count() const { return line.positionCount(); }
};

TEST_F(GuideDrawLineTest, APassStepsEveryFifthTickClosesAtTheFirstPointThenPausesThreeSeconds) {
    const int n = static_cast<int>(outline.size());
    for (int k = 1; k < n; ++k) {
        env.Step(4);
        EXPECT_EQ(Count(), k - 1) << "before step " << k;
        env.Step(1);
        ASSERT_EQ(Count(), k);
        EXPECT_EQ(line.GetPosition(k - 1), outline[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(pen.localPosition(), outline[static_cast<std::size_t>(k - 1)]);
    }
    env.Step(5);  // tick 5n: the closing step back to point 0; the last point is never drawn
    ASSERT_EQ(Count(), n);
    EXPECT_EQ(line.GetPosition(n - 1), outline[0]);
    EXPECT_EQ(pen.localPosition(), outline[0]);
    EXPECT_EQ(tracer.index, 0);

    env.Step(179);  // the finished figure stays for 3 s
    EXPECT_EQ(Count(), n);
    env.Step(2);
    EXPECT_EQ(Count(), 0);  // the next pass has begun
    env.Step(4);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(line.GetPosition(0), outline[0]);
}

TEST_F(GuideDrawLineTest, HidingAndShowingContinuesThePassInProgress) {
    env.Step(12);  // two steps and two ticks into the third
    ASSERT_EQ(Count(), 2);
    guide.SetActive(false);
    env.Step(100);
    guide.SetActive(true);
    env.Step(2);
    EXPECT_EQ(Count(), 2);
    env.Step(1);
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(line.GetPosition(2), outline[2]);
}

TEST_F(GuideDrawLineTest, AnEmptyOutlineDrawsNothing) {
    const std::vector<Vec3> none;
    tracer.iconOutline = &none;
    env.Step(30);
    EXPECT_EQ(Count(), 0);
}

}  // namespace
