/*
 * Boots the game to the draw screen, feeds pointer presses to the drawing canvas and checks what
 * it stores, shows, logs and scores. Points are given in the line frame, turned into screen pixels
 * by the fixture and delivered one phase a frame, so the canvas has to cast them back onto its
 * plane to store them. Strokes end up in lineList, which IsAllowStart, the ink renderer and the
 * match on LevelStart then work from. The derived fixtures add things that block drawing and
 * ready-made strokes for the switch between drawing and battle. Their singletons exist only after
 * the base SetUp has run.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/level_parent.h"
#include "canvas_session.h"
#include "content/ui_builder.h"
#include "drawing/guide_draw_line.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/world_renderer.h"
#include "engine/ui/image.h"
#include "framework/dialog_manager.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "framework/fw.h"
#include "game/creature_conf.h"
#include "game/icon_outline_conf.h"
#include "support/recording_render_device.h"

namespace {

using engine::Vec3;

// Points 20 units apart along a row, well over the point spacing.
std::vector<Vec3> Row(int count, float y = 0) {
    // The row starts at x = -150, so Row(11) ends at x = 50 and stays on the card, whose half
    // width is 285.
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i)
        points.push_back({-150.0f + 20.0f * static_cast<float>(i), y, 0});
    return points;
}

using DrawCanvasStrokes = CanvasSession;

// A press opens a stroke without a point, because points are stored by the held ticks that follow.
// Here the release comes in the very next frame, so the stroke stays at zero points.
TEST_F(DrawCanvasStrokes, APressThatNeverReachesThePlaneLeavesOneEmptyStrokeThatIsReused) {
    Down({0, 0, 0});
    Up({0, 0, 0});
    EXPECT_EQ(PointCounts(), std::vector<int>{0});
    // The second press takes over the empty stroke: the list reads {0}, not {0, 0}.
    Down({0, 0, 0});
    EXPECT_EQ(PointCounts(), std::vector<int>{0});
    session.StepFrames(1);  // held over the plane
    EXPECT_EQ(PointCounts(), std::vector<int>{1});
    Up({0, 0, 0});
    // The last stroke now holds a point, so this press appends a new one instead of reusing it.
    Down({50, 0, 0});
    EXPECT_EQ(PointCounts(), (std::vector<int>{1, 0}));
}

TEST_F(DrawCanvasStrokes, OneHeldTickStoresOnePointInTheLineFrameAndLogsIt) {
    Down({30, -40, 0});
    EXPECT_EQ(PointCounts(), std::vector<int>{0});  // no point on the press itself
    session.StepFrames(1);
    ASSERT_EQ(PointCounts(), std::vector<int>{1});
    // The x and y values have been through the camera and back by a raycast, hence their
    // tolerance, while z must be exactly 0.
    const Vec3 p = canvas().lineList.back()->GetPosition(0);
    EXPECT_NEAR(p.x, 30, 0.05);
    EXPECT_NEAR(p.y, -40, 0.05);
    EXPECT_EQ(p.z, 0);
    EXPECT_GE(log.Find("Origin: ("), 0);
    const int at = log.Find("point:");
    ASSERT_GE(at, 0);
    EXPECT_EQ(log.lines()[static_cast<std::size_t>(at)].rfind(",0"),
              log.lines()[static_cast<std::size_t>(at)].size() - 2);
    session.StepFrames(5);  // held still: nothing more
    EXPECT_EQ(PointCounts(), std::vector<int>{1});
}

// The spacing lies between 4.5 and 5.5 units, tested along both axes. A move that falls short is
// dropped and does not become the new reference.
TEST_F(DrawCanvasStrokes, MovesShorterThanThePointSpacingAddNothing) {
    Down({0, 0, 0});
    Move({0, 0, 0});
    Move({4.5f, 0, 0});
    Move({0, 4.5f, 0});
    EXPECT_EQ(PointCounts(), std::vector<int>{1});
    Move({5.5f, 0, 0});
    EXPECT_EQ(PointCounts(), std::vector<int>{2});
    // Spacing is measured from the last stored point, not from the pointer's last position.
    Move({9, 0, 0});
    // The last stored point is at 5.5, so 10.4 is 4.9 away and dropped, while 11 is 5.5 away and
    // stored. Measured from the pointer's last position, the step from 10.4 to 11 would be only
    // 0.6.
    Move({10.4f, 0, 0});
    EXPECT_EQ(PointCounts(), std::vector<int>{2});
    Move({11, 0, 0});
    EXPECT_EQ(PointCounts(), std::vector<int>{3});
}

TEST_F(DrawCanvasStrokes, APointerOffTheScreenMissesThePlaneAndTheStrokeGoesOnWhenItReturns) {
    Down({0, 0, 0});
    Move({0, 0, 0});
    // One position beyond each edge of the 750 x 1334 screen: left, right, top and bottom.
    for (const engine::Vec2 off : {engine::Vec2{-40, 400}, engine::Vec2{800, 400},
                                   engine::Vec2{375, -30}, engine::Vec2{375, 1400}})
        Push(engine::PointerPhase::Move, off);
    EXPECT_EQ(PointCounts(), std::vector<int>{1});
    // The pointer was never released, so the new point joins the same stroke: {2}, not {1, 1}.
    Move({40, 0, 0});
    EXPECT_EQ(PointCounts(), std::vector<int>{2});
}

TEST_F(DrawCanvasStrokes, FightNeedsElevenPointsInOneStrokeOrSeveral) {
    EXPECT_FALSE(DrawCanvas::IsAllowStart());
    Stroke(Row(10));
    EXPECT_FALSE(DrawCanvas::IsAllowStart());
    // A stroke at a single spot stores one point, which brings the total from 10 to 11. The count
    // runs over all strokes, not over the longest.
    Stroke({{0, 100, 0}});
    EXPECT_TRUE(DrawCanvas::IsAllowStart());

    canvas().RemoveAllLine();
    Stroke(Row(4, 0));
    Stroke(Row(3, 60));
    Stroke(Row(3, 120));
    EXPECT_EQ(PointCounts(), (std::vector<int>{4, 3, 3}));
    EXPECT_FALSE(DrawCanvas::IsAllowStart());
    Stroke(Row(1, 180));
    EXPECT_TRUE(DrawCanvas::IsAllowStart());

    // The strokes still hold eleven points here, so the refusal comes from the canvas being
    // inactive.
    canvas().gameObject().SetActive(false);  // no enabled canvas
    EXPECT_FALSE(DrawCanvas::IsAllowStart());
}

TEST_F(DrawCanvasStrokes, ThePenGuideShowsOnLevelOneAndTheFirstPressHidesIt) {
    ASSERT_EQ(state().level, 1);
    EXPECT_TRUE(canvas().guide->activeSelf());
    Down({0, 0, 0});
    EXPECT_FALSE(canvas().guide->activeSelf());
    canvas().Refresh();
    EXPECT_TRUE(canvas().guide->activeSelf());
    state().level = 2;
    // The Refresh above has just shown the guide. It is hidden by hand so that the next Refresh
    // would have to show it again for the check to fail.
    canvas().guide->SetActive(false);
    canvas().Refresh();
    EXPECT_FALSE(canvas().guide->activeSelf());
}

// The outline is compared by address: canvas and guide point at the configured outline itself, so
// that outline must outlive them.
TEST_F(DrawCanvasStrokes, ANewIconClearsTheStrokesAndTheGuideFollowsItsOutline) {
    Stroke(Row(3));
    state().icon = "Letter_D";
    EventManager::Emit(EventConf::RefreshIcon);
    EXPECT_EQ(canvas().iconOutline, &IconOutlineConf::GetPath("Letter_D"));
    EXPECT_TRUE(canvas().lineList.empty());
    EXPECT_GE(log.Find(">>>>>>>Letter_D"), 0);
    ASSERT_TRUE(canvas().icon->sprite.has_value());
    EXPECT_EQ(canvas().icon->size, (engine::Vec2{512, 512}));

    auto* guide = canvas().guide->GetComponent<GuideDrawLine>();
    ASSERT_NE(guide, nullptr);
    // Hiding and showing takes the guide through a fresh activation before its outline is read.
    canvas().guide->SetActive(false);
    canvas().guide->SetActive(true);
    EXPECT_EQ(guide->iconOutline, &IconOutlineConf::GetPath("Letter_D"));
}

// The rate given to the game state and the vibrations expected from an eleven-point row: none at
// 0, one for each stored point at 1.
struct VibrationCase {
    float rate;
    int expected;
};

TEST_F(DrawCanvasStrokes, AcceptedPointsVibrateAtTheConfiguredRate) {
    for (const VibrationCase c : {VibrationCase{0, 0}, VibrationCase{1, 11}}) {
        SCOPED_TRACE(c.rate);
        state().DrawLineVibrateRate = c.rate;
        // The recorder counts over the whole session, so only the difference belongs to this case.
        // The second row lies exactly on the first and still yields eleven, since spacing is not
        // carried over from an earlier stroke.
        const int before = Vibrations();
        Stroke(Row(11));
        // Held ticks on the last point are dropped by the spacing and never vibrate.
        session.StepFrames(3);
        EXPECT_EQ(Vibrations() - before, c.expected);
    }
}

// The card is 570 line units wide (5.7 world units at 0.01 a unit), the plane under it
// taller: what counts is what shows, so nothing off the card becomes a point.
struct OffCardCase {
    const char* name;
    std::vector<std::vector<Vec3>> moves;  // each a press: down at the first, up at the last
    std::vector<int> points;               // per stroke
};

// Walks from fromY to toY with both ends included, downwards when step is negative: (0, -500, -50)
// gives 11 points. The step must not be zero, or the loop would not end once it had begun.
std::vector<Vec3> Column(float fromY, float toY, float step) {
    std::vector<Vec3> points;
    for (float y = fromY; step > 0 ? y <= toY : y >= toY; y += step)
        points.push_back({0, y, 0});
    return points;
}

// The card's edge is 285 units from its centre. The first column therefore keeps 0, -50, -100,
// -150, -200 and -250, six points, and loses -300 and everything below.
TEST_F(DrawCanvasStrokes, NothingOffTheCardCounts) {
    const OffCardCase cases[] = {
        {"a stroke that runs down off the card keeps its points on the card",
         {Column(0, -500, -50)},
         {6}},
        {"a press below the card starts no stroke, even when it moves onto the card",
         {Column(-450, 0, 50)},
         {}},
        {"a stroke that leaves the card and comes back goes on where it returns",
         {{{0, 0, 0}, {0, -400, 0}, {0, -420, 0}, {0, -100, 0}}},
         {2}},
        {"a press off the card between two strokes leaves them as they were",
         {Row(4), Column(-450, -350, 50), Row(3, 60)},
         {4, 3}},
    };
    for (const OffCardCase& c : cases) {
        SCOPED_TRACE(c.name);
        canvas().RemoveAllLine();
        for (const auto& press : c.moves)
            Stroke(press);
        std::vector<int> counts = PointCounts();
        // Strokes without points are left out, because a press can leave an empty one behind and
        // these cases are about stored points.
        counts.erase(std::remove(counts.begin(), counts.end(), 0), counts.end());
        EXPECT_EQ(counts, c.points);
        for (const auto& line : canvas().lineList) {
            for (int i = 0; i < line->positionCount(); ++i)
                EXPECT_LE(std::abs(line->GetPosition(i).y), 285.0f);
        }
    }
}

// A thick line's edge would show past the card: the ink is clipped to it.
TEST_F(DrawCanvasStrokes, TheInkIsClippedToTheCard) {
    // The last point, at y = -280, is just 5 units inside the edge at -285, so a thick line around
    // it reaches over the edge.
    Stroke(Column(0, -280, -40));
    const auto* card = canvas().bg->GetComponent<engine::QuadRenderer>();
    ASSERT_NE(card, nullptr);
    RecordingRenderDevice device;
    // The recording device keeps each draw with its vertices and clip, so the clip can be compared
    // without reading pixels.
    engine::RenderWorld(session.world(), device);
    // The card's corners through the drawing camera, in whole pixels inside them.
    const engine::Mat4 toWorld = card->gameObject().localToWorld();
    const Vec3 a = canvas().mainCamera->WorldToScreenPoint(
        toWorld.TransformPoint({-card->size.x / 2, card->size.y / 2, 0}));
    const Vec3 b = canvas().mainCamera->WorldToScreenPoint(
        toWorld.TransformPoint({card->size.x / 2, -card->size.y / 2, 0}));
    // Rounding goes inwards on each side: a left edge at 10.2 and a right edge at 20.7 would give
    // 11 to 20, a width of 9.
    const engine::Rect onCard{std::ceil(a.x), std::ceil(a.y), std::floor(b.x) - std::ceil(a.x),
                              std::floor(b.y) - std::ceil(a.y)};
    const engine::Color ink = canvas().lineList.front()->color;
    int inkDraws = 0;
    for (const auto& d : device.draws) {
        // The strokes are told from other draws by the colour of their first vertex.
        if (d.vertices.empty() || !(d.vertices.front().color == ink))
            continue;
        ++inkDraws;
        ASSERT_TRUE(d.clip);
        EXPECT_EQ(*d.clip, onCard);
    }
    // Without this the test would pass even if no draw matched the ink colour and the loop had
    // checked nothing.
    EXPECT_GT(inkDraws, 0);
}

// Something that blocks drawing, turned on and off.
struct Blocker {
    const char* name;
    // Plain function pointers, so the lambdas given here cannot capture and get the fixture as an
    // argument. They cast it down to DrawCanvasBlocks, which holds only when a test of that
    // fixture passes itself.
    void (*on)(CanvasSession&);
    void (*off)(CanvasSession&);
};

class DrawCanvasBlocks : public CanvasSession {
  protected:
    engine::Handle<engine::SceneObject> button;

    void SetUp() override {
        CanvasSession::SetUp();
        engine::SceneObject& b = session.world().CreateObject("TestButton", &Fw::I->gameObject());
        // Over the icon's middle row, which shows about 230 units above the screen's centre.
        content::Rect(b, {0.5f, 0.5f}, {0, 231}, {700, 200});
        b.AddComponent<engine::Image>();
        // The button starts hidden so that it blocks nothing until a test shows it. Once shown, it
        // covers 131 to 331 units above the centre and 350 to either side, enough for a whole
        // Row(3).
        b.SetActive(false);
        button = &b;
        session.world().RegisterTemplate("UI/Dialog/Empty", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>().Stretch();
        });
    }

  public:
    // These two are public because the blocker lambdas call them through a DrawCanvasBlocks
    // reference, which the test class derived from it may not do with protected members.
    void ShowButton(bool on) { button->SetActive(on); }
    void OpenDialog() {
        DialogManager::I->Open("UI/Dialog/Empty");
        // Its background would take the pointer too; this checks the dialog test on its own.
        for (auto* image :
             {DialogManager::I->list.back().bg->GetComponentInChildren<engine::Image>()})
            if (image)
                image->SetRaycastTarget(false);
    }
};

// Each blocker is switched on and off again around the same stroke. The second stroke, which must
// draw, shows that the blocker alone stopped the first.
TEST_F(DrawCanvasBlocks, NoStrokeStartsOverAButtonWithADialogOpenOrOutsideTheDrawStep) {
    const Blocker blockers[] = {
        {"a button under the pointer",
         [](CanvasSession& s) { static_cast<DrawCanvasBlocks&>(s).ShowButton(true); },
         [](CanvasSession& s) { static_cast<DrawCanvasBlocks&>(s).ShowButton(false); }},
        {"a dialog open", [](CanvasSession& s) { static_cast<DrawCanvasBlocks&>(s).OpenDialog(); },
         [](CanvasSession&) { DialogManager::I->CloseAll(); }},
        {"the step is not Draw", [](CanvasSession&) { GameManager::I->gameStep = "Game"; },
         [](CanvasSession&) { GameManager::I->gameStep = "Draw"; }},
    };
    for (const auto& b : blockers) {
        SCOPED_TRACE(b.name);
        canvas().RemoveAllLine();
        b.on(*this);
        // One frame passes before the press, so the blocker is in place when the pointer goes
        // down.
        session.StepFrames(1);
        Stroke(Row(3));
        // Not even an empty stroke may appear, unlike after a press on the card that is released
        // at once.
        EXPECT_TRUE(canvas().lineList.empty());
        EXPECT_FALSE(canvas().isMouseButtonDown);
        b.off(*this);
        session.StepFrames(30);  // a closed dialog takes a moment to leave
        Stroke(Row(3));
        EXPECT_EQ(PointCounts(), std::vector<int>{3});
    }
}

TEST_F(DrawCanvasBlocks, AReleaseOverAButtonLeavesTheStrokeOpen) {
    Down({0, 0, 0});
    Move({0, 0, 0});
    // The button appears only after the stroke is open, so what is tested is the move and the
    // release, not the press.
    ShowButton(true);
    Move({20, 0, 0});  // over the button: not drawn
    Up({20, 0, 0});
    // The release over the button is ignored along with the move, so the canvas still counts the
    // pointer as held.
    EXPECT_TRUE(canvas().isMouseButtonDown);
    EXPECT_EQ(PointCounts(), std::vector<int>{1});
}

class DrawCanvasViews : public CanvasSession {
  protected:
    // The level-1 outline traced point by point.
    void TraceOutline() {
        const std::vector<Vec3>& outline = *canvas().iconOutline;
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_GT(outline.size(), 20u);
        Stroke(outline);
    }
    // Twelve points crowded into a 20 x 20 square at the upper left. Neighbours are at least 11
    // units apart, so the spacing drops none, but they cover next to nothing of the outline.
    void Scribble() {
        Stroke({{-250, 250, 0},
                {-230, 250, 0},
                {-230, 230, 0},
                {-250, 230, 0},
                {-240, 240, 0},
                {-250, 245, 0},
                {-235, 235, 0},
                {-245, 250, 0},
                {-230, 240, 0},
                {-250, 235, 0},
                {-240, 230, 0},
                {-232, 248, 0}});
    }
    // Gives the index of a log line with the text, or a negative number if there is none; the
    // tests compare it with 0.
    int Line(const std::string& text) { return log.Find(text); }
};

TEST_F(DrawCanvasViews, ATracedOutlineKeepsTheDrawnCreatureAndTheStrokesGoASecondLater) {
    const CreatureDb* drawn = state().player;
    ASSERT_NE(drawn, nullptr);
    TraceOutline();
    // Cleared so that the match lines found below come from this LevelStart and nothing earlier.
    log.Clear();
    EventManager::Emit(EventConf::LevelStart);
    EXPECT_GE(Line("匹配度1："), 0);
    EXPECT_GE(Line("匹配度2："), 0);
    // A traced outline scores 1 on both measures against the required 0.5, so the line reporting
    // too low a match must be absent and the creature stays.
    EXPECT_GE(Line("当前关卡：1 , 匹配度 一：1 ， 二： 1 , 系统配置要求的匹配度：0.5"), 0);
    EXPECT_LT(Line("【匹配度不够】"), 0);
    EXPECT_EQ(state().player, drawn);

    // Battle and drawing use different places for the canvas: it moves here for the fight and back
    // to (0, 20, 0) on DrawStart.
    EXPECT_EQ(canvas().gameObject().localPosition(), (Vec3{-4, 3, 0}));
    EXPECT_FALSE(canvas().bg->activeSelf());
    EXPECT_FALSE(canvas().frame->activeSelf());
    EXPECT_FALSE(canvas().icon->gameObject().activeSelf());
    EXPECT_FALSE(canvas().mainCamera->gameObject().activeSelf());
    // The fight starts, and its camera shows the strokes where the creature will appear.
    EXPECT_GE(Line("StartLevel"), 0);
    ASSERT_TRUE(LevelParent::I);
    const engine::SceneObject& rig = *LevelParent::I->mainCamera;
    EXPECT_TRUE(rig.activeSelf());
    const auto* battleCamera = rig.GetComponentInChildren<engine::Camera>();
    ASSERT_NE(battleCamera, nullptr);
    session.StepSeconds(0.9);
    for (const auto& line : canvas().lineList) {
        ASSERT_TRUE(line && line->visible());
        const Vec3 at = battleCamera->WorldToScreenPoint(
            line->gameObject().localToWorld().TransformPoint(line->positions().front()));
        // A positive z means the point is in front of the camera; without it the pixel range alone
        // could accept a point behind.
        EXPECT_GT(at.z, 0);
        EXPECT_TRUE(at.x > 0 && at.x < 750 && at.y > 0 && at.y < 1334) << at.x << "," << at.y;
    }
    // At 0.9 s the strokes are still there, and 0.2 s later, at 1.1 s, they are gone, which
    // brackets the one-second delay.
    EXPECT_TRUE(DrawCanvas::IsAllowStart());
    session.StepSeconds(0.2);
    EXPECT_FALSE(DrawCanvas::IsAllowStart());
    // The line objects are counted after one more frame, which leaves time for their removal from
    // the parent to finish.
    session.StepFrames(1);
    EXPECT_EQ(canvas().lineParent->childCount(), 0);

    EventManager::Emit(EventConf::DrawStart);
    EXPECT_FALSE(rig.activeSelf()) << "drawing hides the battle camera";
    EXPECT_EQ(canvas().gameObject().localPosition(), (Vec3{0, 20, 0}));
    EXPECT_TRUE(canvas().bg->activeSelf());
    EXPECT_TRUE(canvas().icon->gameObject().activeSelf());
    EXPECT_TRUE(canvas().mainCamera->gameObject().activeSelf());
}

TEST_F(DrawCanvasViews, AScribbleSummonsAnotherCreatureUnlessTheTestSwitchIsOn) {
    const CreatureDb* drawn = state().player;
    Scribble();
    log.Clear();
    EventManager::Emit(EventConf::LevelStart);
    EXPECT_GE(Line("【匹配度不够】"), 0);
    ASSERT_NE(state().player, nullptr);
    EXPECT_NE(state().player->Id, drawn->Id);
    // A creature's Id is its index in CreatureConf::list, and the state points at the entry
    // itself, not at a copy.
    EXPECT_EQ(&CreatureConf::list[static_cast<std::size_t>(state().player->Id)], state().player);
    EXPECT_EQ(state().icon, drawn->Icon);  // the icon stays the drawn one

    // Longer than the one second after which strokes are removed, so the first scribble is gone
    // before the second is drawn.
    session.StepSeconds(1.2);
    EventManager::Emit(EventConf::DrawStart);
    // The first fight replaced the creature, so the drawn one is put back before trying the same
    // scribble with IsPld on.
    state().player = drawn;
    state().IsPld = true;
    Scribble();
    log.Clear();
    EventManager::Emit(EventConf::LevelStart);
    EXPECT_LT(Line("【匹配度不够】"), 0);
    EXPECT_EQ(state().player, drawn);
}

TEST_F(DrawCanvasViews, ReplacementsNeverPickTheDrawnCreature) {
    // Repeated because one round says little about a choice that may vary. Each round starts from
    // the creature the last one picked.
    for (int i = 0; i < 40; ++i) {
        const CreatureDb* before = state().player;
        canvas().RemoveAllLine();
        // Two points are too few for IsAllowStart, but the event is emitted directly and the match
        // is scored all the same.
        Stroke({{-250, 250, 0}, {-230, 250, 0}});
        EventManager::Emit(EventConf::LevelStart);
        EXPECT_NE(state().player->Id, before->Id);
        // LevelStart hid the drawing camera, and without it the next round's stroke could not
        // reach the canvas.
        canvas().InDrawView();
    }
}

TEST_F(DrawCanvasViews, AnIconWithoutAnOutlineKeepsThePreviousOneAndSkipsTheGuide) {
    const auto* previous = canvas().iconOutline;
    // Refresh on level 1 would normally show the guide; that it stays hidden proves the guide step
    // was skipped.
    canvas().guide->SetActive(false);
    state().icon = "NoSuchIcon";
    canvas().Refresh();
    EXPECT_EQ(canvas().iconOutline, previous);
    EXPECT_FALSE(canvas().guide->activeSelf());
    EXPECT_GE(log.Find("NoSuchIcon"), 0);
}

}  // namespace
