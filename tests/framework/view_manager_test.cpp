/*
 * Tests how views replace each other: a new view starts one width to the right and slides to 0,
 * while the old one slides out to the left and is destroyed shortly after. The tests hold views
 * through handles, which turn false once the object is gone, so they can ask about a view after
 * its destruction.
 */
#include <gtest/gtest.h>

#include "framework/view_manager.h"
#include "support/screen_world.h"

namespace {

class ViewManagerTest : public testing::Test {
  protected:
    ScreenWorld env;
    ViewManager* views = nullptr;

    void SetUp() override {
        env.RegisterPanel("UI/View/A", {750, 1334});
        env.RegisterPanel("UI/View/B", {750, 1334});
        views = &env.Layer("ViewManager").AddComponent<ViewManager>();
        env.Step();
    }
    float X(const engine::Handle<engine::SceneObject>& view) const {
        return view->localPosition().x;
    }
};

TEST_F(ViewManagerTest, NewViewSlidesInFromTheRightAndTheOldOneLeavesAndGoes) {
    views->Open("UI/View/A");
    engine::Handle<engine::SceneObject> a = views->curView;
    // Open itself places the view at the right edge, before any step runs.
    EXPECT_FLOAT_EQ(X(a), 750);
    env.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(X(a), 0);

    views->Open("UI/View/B");
    engine::Handle<engine::SceneObject> b = views->curView;
    EXPECT_NE(a, b);
    env.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(X(a), -750);
    EXPECT_FLOAT_EQ(X(b), 0);
    EXPECT_TRUE(a);  // still there until 0.23 s have passed
    env.StepSeconds(0.05);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
}

TEST_F(ViewManagerTest, TwoOpensInQuickSuccessionLeaveOnlyTheLastAtZero) {
    views->Open("UI/View/A");
    engine::Handle<engine::SceneObject> a = views->curView;
    env.Step(3);
    views->Open("UI/View/B");
    engine::Handle<engine::SceneObject> b = views->curView;
    env.Step(3);
    // The same path as the first view, yet a new object: the first one must still go, and only
    // this one may stay.
    views->Open("UI/View/A");
    engine::Handle<engine::SceneObject> c = views->curView;
    env.StepSeconds(0.3);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(X(c), 0);
}

TEST_F(ViewManagerTest, SlideDistanceIsTheWidthAtTheTimeOfTheSwitch) {
    // With both anchors on one point the size delta is the whole width, so the slide starts at 600
    // and not at the panel's 750.
    views->rectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    views->rectTransform->SetSizeDelta({600, 1334});
    views->Open("UI/View/A");
    EXPECT_FLOAT_EQ(X(views->curView), 600);
}

TEST_F(ViewManagerTest, UnknownPathStillClosesTheOldView) {
    views->Open("UI/View/A");
    engine::Handle<engine::SceneObject> a = views->curView;
    env.StepSeconds(0.2);
    // The old view is sent away before the path lookup throws, so a failed Open leaves no current
    // view.
    EXPECT_THROW(views->Open("UI/View/Nowhere"), std::out_of_range);
    env.StepSeconds(0.25);
    EXPECT_FALSE(a);
    EXPECT_FALSE(views->curView);
    views->Close();  // nothing left to close: no effect
}

}  // namespace
