/*
 * Drives the drawing canvas through presses, moves and releases, and checks what taking back a
 * stroke changes. The tests look at four things: the points in each remaining line, the scene
 * object of the removed line, the log, and whether the fight may start. Several of them compare
 * log lines, so the log is cleared just before the step under test. The game step matters too,
 * since undo works only in the Draw step.
 */
#include <functional>
#include <string>
#include <vector>

#include "canvas_session.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"

namespace {

using engine::Vec3;

// Points 20 units apart along a row, well over the point spacing.
std::vector<Vec3> Row(int count, float y) {
    // x starts at -150, so a row of 12 ends at 70. The tests keep their rows at different heights,
    // which keeps the strokes apart.
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i)
        points.push_back({-150.0f + 20.0f * static_cast<float>(i), y, 0});
    return points;
}

// The using lines make the drawing steps public because the table's lambdas get a plain StrokeUndo
// reference, and a test class derived from it may not reach protected members through that
// reference.
class StrokeUndo : public CanvasSession {
  public:
    // For the drawing steps of a table of cases.
    using CanvasSession::Down;
    using CanvasSession::Stroke;
    using CanvasSession::Up;

  protected:
    // The last log line that begins with `prefix`, or "" when there is none.
    std::string LastLine(const std::string& prefix) {
        // rfind with position 0 can match only at the very start of the line, which makes it a
        // prefix test. The loop does not stop at the first hit, so the latest line wins.
        std::string found;
        for (const auto& line : log.lines()) {
            if (line.rfind(prefix, 0) == 0)
                found = line;
        }
        return found;
    }
    int UndoLines() {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.rfind("undo stroke", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(StrokeUndo, TakesBackExactlyTheLastStrokeAndItLeavesTheScreenAtOnce) {
    Stroke(Row(12, 0));
    Stroke(Row(5, 100));
    Stroke(Row(3, -100));
    ASSERT_EQ(PointCounts(), (std::vector<int>{12, 5, 3}));
    // A handle and not a pointer, because the test asks about the object after its destruction:
    // the handle then turns false.
    const engine::Handle<engine::SceneObject> last = &canvas().lineList.back()->gameObject();
    const int children = canvas().lineParent->childCount();

    log.Clear();
    ASSERT_TRUE(canvas().RemoveLastLine());
    EXPECT_EQ(PointCounts(), (std::vector<int>{12, 5}));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"undo stroke of 3 points (2 left, 17 points)"});
    // Removal has two stages. Within the same frame the object still exists but is inactive, so it
    // is not drawn; the next frame destroys it, and only then is the parent's child count one
    // lower.
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->activeSelf()) << "not drawn in this frame's picture";
    session.StepFrames(1);
    EXPECT_FALSE(last) << "its line object is destroyed";
    EXPECT_EQ(canvas().lineParent->childCount(), children - 1);

    ASSERT_TRUE(canvas().RemoveLastLine());
    EXPECT_EQ(PointCounts(), std::vector<int>{12});
    EXPECT_EQ(LastLine("undo stroke"), "undo stroke of 5 points (1 left, 12 points)");
}

// What an undo takes, for the strokes a player can leave behind, and when it takes nothing.
TEST_F(StrokeUndo, TakesTheLastStrokeWithPointsOnlyWhileDrawing) {
    struct Case {
        const char* name;
        std::function<void(StrokeUndo&)> draw;
        const char* step;
        bool undone;
        std::vector<int> after;
    };
    // A press that misses leaves a line with 0 points. Alone it gives nothing to undo and stays,
    // hence {0}. After strokes of 3 and 4 points, one undo removes both the empty line and the
    // 4-point stroke, leaving {3}, and still logs a single line.
    const Case cases[] = {
        {"nothing drawn", [](StrokeUndo&) {}, "Draw", false, {}},
        {"only a press that missed the plane",
         [](StrokeUndo& s) {
             s.Down({0, 0, 0});
             s.Up({0, 0, 0});
         },
         "Draw",
         false,
         {0}},
        // The empty stroke is invisible: taking only it back would look like nothing happened.
        {"a press that missed after two strokes",
         [](StrokeUndo& s) {
             s.Stroke(Row(3, 0));
             s.Stroke(Row(4, 100));
             s.Down({0, 0, 0});
             s.Up({0, 0, 0});
         },
         "Draw",
         true,
         {3}},
        {"a single point", [](StrokeUndo& s) { s.Stroke(Row(1, 0)); }, "Draw", true, {}},
        {"in the fight", [](StrokeUndo& s) { s.Stroke(Row(12, 0)); }, "Game", false, {12}},
        {"at the end", [](StrokeUndo& s) { s.Stroke(Row(12, 0)); }, "End", false, {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the step at Game or End, so it goes back to Draw before
        // the clearing and drawing; the step under test is set only once the strokes are there.
        state().gameStep = "Draw";
        canvas().RemoveAllLine();
        c.draw(*this);
        state().gameStep = c.step;
        // Asked before the removal, because afterwards the strokes have changed. The answer must
        // agree with what RemoveLastLine then does.
        EXPECT_EQ(DrawCanvas::IsAllowUndo(), c.undone);
        log.Clear();
        EXPECT_EQ(canvas().RemoveLastLine(), c.undone);
        EXPECT_EQ(PointCounts(), c.after);
        EXPECT_EQ(UndoLines(), c.undone ? 1 : 0);
    }
}

TEST_F(StrokeUndo, AStrokeTakenBackWhileHeldEndsThereAndTheNextPressStartsAnew) {
    Stroke(Row(3, 0));
    const std::vector<Vec3> held = Row(8, 100);
    // The press and the first move share one position and give one point together, so four moves
    // make a stroke of 4.
    Down(held[0]);
    for (int i = 0; i < 4; ++i)
        Move(held[static_cast<std::size_t>(i)]);
    ASSERT_EQ(PointCounts(), (std::vector<int>{3, 4}));
    ASSERT_TRUE(canvas().RemoveLastLine());
    // Undo also ends the press. If it stayed set, the four moves that follow would add points to
    // whatever line is now last, which is the finished 3-point stroke.
    EXPECT_FALSE(canvas().isMouseButtonDown);
    for (int i = 4; i < 8; ++i)
        Move(held[static_cast<std::size_t>(i)]);
    EXPECT_EQ(PointCounts(), std::vector<int>{3}) << "the held pointer must not add to the first";
    Up(held.back());
    Stroke(Row(2, -100));
    EXPECT_EQ(PointCounts(), (std::vector<int>{3, 2}));
}

// The points of all remaining strokes are added up: 11 + 4 allows the fight, and so does 11 alone.
// Later 6 + 6 = 12 allows it too, but the 6 left after an undo do not, although that stroke never
// changed.
TEST_F(StrokeUndo, TheFightNeedsElevenOfThePointsThatRemain) {
    Stroke(Row(11, 0));
    Stroke(Row(4, 100));
    EXPECT_TRUE(DrawCanvas::IsAllowStart());
    ASSERT_TRUE(canvas().RemoveLastLine());
    EXPECT_TRUE(DrawCanvas::IsAllowStart()) << "11 points remain";
    EXPECT_TRUE(DrawCanvas::IsAllowUndo());
    ASSERT_TRUE(canvas().RemoveLastLine());
    EXPECT_FALSE(DrawCanvas::IsAllowStart());
    EXPECT_FALSE(DrawCanvas::IsAllowUndo());
    EXPECT_TRUE(canvas().lineList.empty()) << "as before any drawing";

    Stroke(Row(6, 0));
    Stroke(Row(6, 100));
    EXPECT_TRUE(DrawCanvas::IsAllowStart());
    ASSERT_TRUE(canvas().RemoveLastLine());
    EXPECT_FALSE(DrawCanvas::IsAllowStart()) << "6 points are not enough";
}

// The match at the fight sees only the strokes that remain: its lines are those of a drawing
// that never had the stroke taken back.
TEST_F(StrokeUndo, TheMatchCountsOnlyTheRemainingPoints) {
    const std::vector<Vec3>& outline = *canvas().iconOutline;
    ASSERT_GT(outline.size(), 40u);
    // The outline is cut in two and each half drawn as its own stroke, so the first half alone
    // gives a partial score that the second half is bound to change.
    const auto half = outline.begin() + static_cast<std::ptrdiff_t>(outline.size() / 2);
    Stroke({outline.begin(), half});
    log.Clear();
    // Each call logs its score under its own prefix, and those two lines are the reference for the
    // end of the test.
    canvas().GetProgress();
    canvas().GetProgress2();
    const std::string coverage = LastLine("匹配度1：");
    const std::string precision = LastLine("匹配度2：");
    ASSERT_FALSE(coverage.empty());
    ASSERT_FALSE(precision.empty());

    // The other half, and a scribble off the outline: both scores change with them.
    Stroke({half, outline.end()});
    Stroke(Row(12, 240));
    log.Clear();
    canvas().GetProgress();
    canvas().GetProgress2();
    // Both lines must differ at this point; if the extra strokes had no effect on them, equality
    // after the undos would prove nothing.
    ASSERT_NE(LastLine("匹配度1："), coverage);
    ASSERT_NE(LastLine("匹配度2："), precision);

    ASSERT_TRUE(canvas().RemoveLastLine());
    ASSERT_TRUE(canvas().RemoveLastLine());
    log.Clear();
    // The scores now come from the event that starts the fight and not from direct calls. With the
    // log just cleared, the lines found below can only be the ones this event wrote.
    EventManager::Emit(EventConf::LevelStart);
    EXPECT_EQ(LastLine("匹配度1："), coverage);
    EXPECT_EQ(LastLine("匹配度2："), precision);
}

}  // namespace
