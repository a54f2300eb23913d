/*
 * Runs a headless game session from boot through the loading view to the draw screen. Tests
 * advance it by frames and watch the loading bar, the current view and the log, where an INITLEVEL
 * line marks a level start. StartupRoad registers the draw screen's template before Boot, so the
 * path is known by the time the view is opened.
 */
#include <gtest/gtest.h>

#include "app/game_session.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "framework/load_view.h"
#include "framework/view_manager.h"
#include "game/game_manager.h"

namespace {

app::SessionConfig HeadlessNoAds() {
    app::SessionConfig config;
    config.memoryPreferences = true;
    config.platform = "NoAD";
    return config;
}

// The real start-up road, with a stand-in draw screen at its path.
class StartupRoad : public testing::Test {
  protected:
    // Declared before session, so it is built first and destroyed last, and covers the session's
    // whole life.
    engine::LogCapture log;
    app::GameSession session{HeadlessNoAds()};

    void SetUp() override {
        session.world().RegisterTemplate("UI/View/DrawView", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>().Stretch();
        });
        session.Boot();
    }
    LoadView* Loading() { return session.world().FindObjectOfType<LoadView>(); }
    // Counts lines that contain the text, not occurrences. "INITLEVEL" matches a start of any
    // level, "INITLEVEL1|0|0" just that one.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(StartupRoad, BarFillsInAHundredTicksThenTheLevelAndTheDrawScreenFollowOnce) {
    session.StepFrames(2);  // wake, then the default view's start
    LoadView* loading = Loading();
    ASSERT_NE(loading, nullptr);
    // Tells later whether the object is gone, which the plain loading pointer cannot: it would
    // dangle.
    engine::Handle<engine::SceneObject> loadingObject(&loading->gameObject());
    EXPECT_EQ(Count("INITLEVEL"), 0);

    int ticks = 0;
    // The cap of 200 ends the loop if the bar never completes, and the tick check then fails.
    while (!loading->isComplete && ticks < 200) {
        session.StepFrames(1);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 100, 1);
    EXPECT_EQ(Count("INITLEVEL1|0|0"), 1);
    ASSERT_TRUE(ViewManager::I->curView);
    EXPECT_EQ(ViewManager::I->curView->name(), "DrawView");
    EXPECT_EQ(GameManager::I->player->Name, "Pig");

    session.StepFrames(1);
    EXPECT_EQ(session.world().activeStageName(), "Main");
    session.StepSeconds(0.3);
    EXPECT_FALSE(loadingObject);
    EXPECT_EQ(Count("INITLEVEL"), 1);
    // The kept objects came through the stage change.
    EXPECT_TRUE(GameManager::I);
    EXPECT_TRUE(ViewManager::I);
}

TEST_F(StartupRoad, ABarThatStartsFullCompletesOnTheFirstTickAndOnlyOnce) {
    session.StepFrames(1);
    LoadView* loading = Loading();
    ASSERT_NE(loading, nullptr);
    // Set after a single frame, before the view has made its first tick; the other tests step two
    // frames first.
    loading->bar->SetSize(1);
    session.StepFrames(1);
    EXPECT_TRUE(loading->isComplete);
    // Extra frames in which a second completion would log another level start.
    session.StepFrames(5);
    EXPECT_EQ(Count("INITLEVEL"), 1);
}

// The page fetches the draw screen's files as the game starts; the fight's come later.
TEST_F(StartupRoad, TheBarsLastStepWaitsForTheDrawScreensFilesAndNotForTheFights) {
    // The awaited files are state shared by all sessions. The destructor clears them even when an
    // ASSERT leaves the test early, so later tests do not wait for them.
    struct Awaited {
        Awaited() { engine::Resources::AwaitLateFiles({"draw", "fight"}); }
        ~Awaited() { engine::Resources::AwaitLateFiles({}); }
    } awaited;
    session.StepFrames(2);
    LoadView* loading = Loading();
    ASSERT_NE(loading, nullptr);
    // Three times the hundred ticks the bar normally needs, so only the awaited files can be
    // holding it.
    session.StepFrames(300);
    EXPECT_FALSE(loading->isComplete);
    EXPECT_NEAR(loading->bar->size(), 0.99f, 1e-3f) << "held at its last step";
    EXPECT_EQ(Count("INITLEVEL"), 0);

    engine::Resources::LateFilesArrived();  // the draw screen's; the fight's are still due
    session.StepFrames(1);
    EXPECT_TRUE(loading->isComplete);
    EXPECT_EQ(Count("INITLEVEL1|0|0"), 1);
    ASSERT_TRUE(ViewManager::I->curView);
    EXPECT_EQ(ViewManager::I->curView->name(), "DrawView");
}

TEST(StartupRoadWithoutDefaultView, OpensNothing) {
    app::GameSession session{HeadlessNoAds()};
    session.world().RegisterStage("Bare", [](engine::World& w) {
        engine::SceneObject& o = w.CreateObject("ViewManager");
        o.AddComponent<engine::RectTransform>();
        o.AddComponent<ViewManager>();
    });
    session.world().LoadStage("Bare");
    session.StepFrames(3);
    // The manager must exist for the empty curView to mean that no view was opened.
    ASSERT_TRUE(ViewManager::I);
    EXPECT_FALSE(ViewManager::I->curView);
}

}  // namespace
