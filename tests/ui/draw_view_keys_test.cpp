/*
 * Checks undo and the start of the fight on the draw screen, by button and by key: ctrl+z takes
 * back a stroke, and the keys in DrawView::kFightKeys press the fight button. Tests boot the game
 * headless through DrawSession, draw strokes with a known number of points, send keys one frame
 * apart and then compare the points per stroke, the current view, the clicks played and the log.
 * Much of the file is about keys that must do nothing: with the button hidden or covered, under a
 * dialog, or once the fight has begun.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/ui_builder.h"
#include "engine/ui/image.h"
#include "framework/dialog_manager.h"
#include "framework/event_conf.h"
#include "framework/fw.h"
#include "game/game_manager.h"
#include "platform/headless/null_audio.h"
#include "support/event_probe.h"
#include "ui/draw_session.h"
#include "ui/game_view.h"

namespace {

app::SessionConfig Config() {
    app::SessionConfig c;
    // DrawSession stores a level only when it is not 1, so the tests rely on preferences that
    // begin without one.
    c.memoryPreferences = true;
    c.platform = "NoAD";  // no interstitial between a press and what it opens
    return c;
}

// An empty handle, such as that of a destroyed button, counts as not shown.
bool Shown(const engine::Handle<engine::Button>& b) {
    return b && b->gameObject().activeInHierarchy();
}

// Points per stroke in drawing order; -1 marks a stroke whose object is gone, so it cannot pass
// for an empty one.
std::vector<int> PointCounts() {
    std::vector<int> counts;
    for (const auto& line : DrawCanvas::I->lineList)
        counts.push_back(line ? line->positionCount() : -1);
    return counts;
}

int Count(const engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log.lines())
        n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// Counts since the session began, so a test takes the number before a press and compares the
// difference.
int Clicks(DrawSession& s) {
    int n = 0;
    for (const auto& played : s.session().nullAudio()->played())
        n += played.clip == "Click" ? 1 : 0;
    return n;
}

// One more stroke of `points` points, the pointer lifted after it.
void AddStroke(DrawSession& s, int points) {
    // DrawUntil aims at the total over all strokes, so the points already there are added: after a
    // stroke of 12, a stroke of 8 asks for 20. The pen goes on from where the last stroke ended
    // and stops near x = 640, which limits how much one session can draw.
    s.DrawUntil(DrawSession::PointsDrawn() + points);
    s.Lift();
}

TEST(DrawViewUndo, TheButtonFollowsTheStrokesAndTheFightButtonThePointsThatRemain) {
    engine::LogCapture log;
    DrawSession s(Config());
    DrawView& v = *s.view();
    EXPECT_FALSE(Shown(v.btnUndo)) << "nothing to take back yet";

    AddStroke(s, 12);
    AddStroke(s, 8);
    s.Step();
    // Exact counts matter here: the undo below has to remove the 8 and leave the 12, not the
    // reverse.
    ASSERT_EQ(PointCounts(), (std::vector<int>{12, 8}));
    EXPECT_TRUE(Shown(v.btnUndo));
    EXPECT_TRUE(Shown(v.btnAttack));

    const int clicks = Clicks(s);
    ASSERT_TRUE(s.Tap("BtnUndo"));
    s.Step();
    EXPECT_EQ(PointCounts(), std::vector<int>{12}) << "the first stroke stays";
    EXPECT_TRUE(log.Contains("undo stroke of 8 points (1 left, 12 points)"));
    EXPECT_EQ(Clicks(s), clicks + 1);
    EXPECT_TRUE(Shown(v.btnUndo));
    EXPECT_TRUE(Shown(v.btnAttack)) << "12 points are still enough";

    ASSERT_TRUE(s.Tap("BtnUndo"));
    s.Step();
    EXPECT_TRUE(PointCounts().empty());
    EXPECT_FALSE(Shown(v.btnUndo));
    EXPECT_FALSE(Shown(v.btnAttack)) << "hidden as before any drawing";
    EXPECT_TRUE(DrawSession::Shown(v.btnUpgradeSeed));
    EXPECT_FALSE(DrawSession::Shown(v.hand)) << "the hand goes with the fight button";
}

TEST(DrawViewUndo, CtrlZTakesBackAStrokeAndZAloneDoesNot) {
    struct Case {
        const char* name;
        // Keys stay down until the whole list has been pressed, so in the first case ctrl is still
        // held when z arrives.
        std::vector<const char*> keys;  // pressed in this order, one a frame
        bool undone;
    };
    const Case cases[] = {
        {"left ctrl, then z", {"left ctrl", "z"}, true},
        {"right ctrl, then z", {"right ctrl", "z"}, true},
        {"z alone", {"z"}, false},
        {"z held before ctrl", {"z", "left ctrl"}, false},
        {"ctrl alone", {"left ctrl"}, false},
        {"ctrl and another key", {"left ctrl", "x"}, false},
    };
    engine::LogCapture log;
    DrawSession s(Config());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddStroke(s, 3);
        // The cases share one session and the strokes that are not undone pile up, so the size is
        // compared with the one just before the keys.
        const std::size_t before = DrawCanvas::I->lineList.size();
        log.Clear();
        for (const char* key : c.keys)
            s.Key(key, true);
        // Released again so that no key is still held when the next case begins.
        for (const char* key : c.keys)
            s.Key(key, false);
        EXPECT_EQ(DrawCanvas::I->lineList.size(), before - (c.undone ? 1 : 0));
        EXPECT_EQ(Count(log, "undo stroke"), c.undone ? 1 : 0);
    }
    // Nothing to take back: ctrl+z does nothing at all.
    while (DrawCanvas::IsAllowUndo())
        DrawCanvas::I->RemoveLastLine();
    // Drops whatever emptying the canvas logged, so that the count below covers the key press
    // alone.
    log.Clear();
    s.Key("left ctrl", true);
    s.Key("z", true);
    EXPECT_EQ(Count(log, "undo stroke"), 0);
}

TEST(DrawViewKeys, EnterOrSpacePressesTheShownFightButtonOnceAsATapWould) {
    // A new session for each key, because a fight that has started leaves the draw screen.
    for (const char* key : DrawView::kFightKeys) {
        SCOPED_TRACE(key);
        std::vector<std::string> journal;
        // Set up before the session boots, so it counts level starts from the very beginning.
        EventProbe starts(journal, EventConf::LevelStart);
        engine::LogCapture log;
        DrawSession s(Config());
        AddStroke(s, 12);
        s.Step();
        // Taken after drawing, so the difference below is the key press alone.
        const int clicks = Clicks(s);
        s.Key(key, true);
        EXPECT_EQ(s.currentView(), "GameView");
        EXPECT_EQ(Clicks(s), clicks + 1) << "the tap's click sound";
        // Pressed again while the draw screen slides away: the fight starts only once.
        s.Key(key, false);
        s.Key(key, true);
        s.Key(key, false);
        EXPECT_EQ(starts.count, 1);
        EXPECT_EQ(Count(log, "StartLevel"), 1);
    }
}

TEST(DrawViewKeys, FightKeysDoNothingWhileTheFightButtonIsHiddenOrCovered) {
    engine::LogCapture log;
    DrawSession s(Config());
    const auto pressAll = [&s] {
        for (const char* key : DrawView::kFightKeys) {
            s.Key(key, true);
            s.Key(key, false);
        }
    };
    // One point short of showing the fight button; the 2 added later make 12 and bring it up.
    AddStroke(s, 10);
    s.Step();
    ASSERT_FALSE(Shown(s.view()->btnAttack));
    pressAll();
    EXPECT_EQ(s.currentView(), "DrawView");
    EXPECT_EQ(Clicks(s), 0) << "no press at all, not even one that asks for a drawing";

    // Shown, but under something that takes a tap there first.
    AddStroke(s, 2);
    engine::SceneObject& cover = s.world().CreateObject("Cover", &Fw::I->gameObject());
    // Centred and as large as the 750 x 1334 screen, so it lies over the fight button wherever
    // that is.
    content::Rect(cover, {0.5f, 0.5f}, {0, 0}, {750, 1334});
    cover.AddComponent<engine::Image>();
    s.Step();
    ASSERT_TRUE(Shown(s.view()->btnAttack));
    pressAll();
    EXPECT_EQ(s.currentView(), "DrawView");
    // With the cover gone the same key works in the next frame, which shows that the cover alone
    // was holding it back.
    cover.SetActive(false);
    s.Key("return", true);
    EXPECT_EQ(s.currentView(), "GameView");
}

TEST(DrawViewKeys, KeysDoNothingUnderADialogAndWorkAgainOnceItCloses) {
    engine::LogCapture log;
    DrawSession s(Config());
    AddStroke(s, 12);
    AddStroke(s, 3);
    ASSERT_TRUE(s.Tap("BtnSet"));
    s.StepSeconds(0.5);
    ASSERT_TRUE(DialogManager::I->IsOpen("UI/Dialog/SetDialog"));
    ASSERT_TRUE(Shown(s.view()->btnAttack)) << "shown, but under the dialog";

    // Ctrl goes down under the dialog and stays down until after it has closed. Z is released at
    // once, so the later z is a new press.
    s.Key("left ctrl", true);
    s.Key("z", true);
    s.Key("z", false);
    s.Key("return", true);
    s.Key("return", false);
    s.Key("space", true);
    s.Key("space", false);
    // Neither undo nor a fight key got through: both strokes and the view are as before.
    EXPECT_EQ(PointCounts(), (std::vector<int>{12, 3}));
    EXPECT_EQ(s.currentView(), "DrawView");

    s.Key("escape", true);  // the back key closes the dialog
    s.Key("escape", false);
    s.StepSeconds(0.5);
    ASSERT_FALSE(DialogManager::I->IsOpen());
    s.Key("z", true);  // ctrl is still held
    // The stroke of 3 is gone and the 12 points left still show the fight button, which the return
    // key needs next.
    EXPECT_EQ(PointCounts(), std::vector<int>{12});
    s.Key("left ctrl", false);
    s.Key("return", true);
    EXPECT_EQ(s.currentView(), "GameView");
}

// The battle screen attacks on a space press too; the press that starts the fight is not also
// its first attack, and the strokes still on screen for a moment cannot be taken back.
TEST(DrawViewKeys, TheSpaceThatStartsTheFightIsNotAnAttackAndNothingIsUndoneInIt) {
    std::vector<std::string> journal;
    EventProbe attacks(journal, EventConf::PlayerAtk);
    engine::LogCapture log;
    DrawSession s(Config());
    AddStroke(s, 12);
    AddStroke(s, 3);
    s.Step();
    // A copy of the handle, kept because the session's current view changes with the key press
    // below; the handle itself tells whether the button still exists.
    const engine::Handle<engine::Button> undo = s.view()->btnUndo;
    ASSERT_TRUE(Shown(undo));
    s.Key("space", true);
    ASSERT_EQ(s.currentView(), "GameView");
    s.Step();  // the battle screen starts
    ASSERT_EQ(GameManager::I->gameStep, "Game");
    ASSERT_TRUE(undo) << "the draw screen is still sliding away";
    EXPECT_FALSE(Shown(undo)) << "and offers no undo";
    // Space has not been released yet: ctrl+z is tried while the press that started the fight is
    // still held.
    s.Key("left ctrl", true);
    s.Key("z", true);
    EXPECT_EQ(PointCounts(), (std::vector<int>{12, 3}));
    EXPECT_FALSE(log.Contains("undo stroke"));
    s.Key("z", false);
    s.Key("left ctrl", false);

    s.StepSeconds(GameView::kRevealSeconds + 0.5);  // space held until the controls show
    s.Key("space", false);
    // Neither holding space past the reveal nor letting it go counts as an attack.
    EXPECT_EQ(attacks.count, 0);
    s.Key("space", true);
    s.Key("space", false);
    EXPECT_EQ(attacks.count, 1) << "a new press attacks";
}

}  // namespace
