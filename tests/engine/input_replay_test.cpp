/*
 * Checks the text format of recorded input and the cursor that plays it back. ParseReplay turns
 * lines of time, kind and arguments into events sorted by time, dropping each bad line with a log
 * entry; ParseReplayFile starts from a path and returns nullopt when it cannot read. ReplayCursor
 * takes the sorted events and gives out those due as game time advances.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input_replay.h"
#include "engine/log.h"
#include "engine/scratch_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

ReplayEvent Pointer(double time, ReplayKind kind, float x, float y, int finger = 0) {
    ReplayEvent e;
    e.time = time;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.finger = finger;
    return e;
}

ReplayEvent Tap(double time, std::string name) {
    ReplayEvent e;
    e.time = time;
    e.kind = ReplayKind::Tap;
    e.objectName = std::move(name);
    return e;
}

ReplayEvent Key(double time, std::string name, bool down) {
    ReplayEvent e;
    e.time = time;
    e.kind = ReplayKind::Key;
    e.keyName = std::move(name);
    e.keyDown = down;
    return e;
}

TEST(InputReplay, ParsesEveryKindOfLine) {
    // The text mixes in a byte order mark, CRLF endings, a tab, a blank line and trailing notes,
    // none of which may change an event or log anything. In a key line the last word is the state
    // and all before it is the name, so "ac back" is one key.
    const char* text =
        "\xEF\xBB\xBF# a drawing, then the fight\r\n"
        "\n"
        "0.5 down 100 200\n"
        "0.6 move 120.5 210 # still the first finger\n"
        "  0.7\tup 750 1334 \r\n"
        "1 down 0 0 1\n"
        "2 tap BtnFight\n"
        "2.5 tap Start Button   # names may hold blanks\n"
        "3 key left down\n"
        "3.25 key left up\n"
        "4 key ac back down   # the phone's back key\n"
        "4.5 move 800 -20     # a finger off the canvas";
    LogCapture log;
    EXPECT_THAT(
        ParseReplay(text, "t"),
        ElementsAre(Pointer(0.5, ReplayKind::Down, 100, 200),
                    Pointer(0.6, ReplayKind::Move, 120.5f, 210),
                    Pointer(0.7, ReplayKind::Up, 750, 1334), Pointer(1, ReplayKind::Down, 0, 0, 1),
                    Tap(2, "BtnFight"), Tap(2.5, "Start Button"), Key(3, "left", true),
                    Key(3.25, "left", false), Key(4, "ac back", true),
                    Pointer(4.5, ReplayKind::Move, 800, -20)));
    EXPECT_TRUE(log.lines().empty());
}

TEST(InputReplay, SortsByTimeKeepingFileOrderForEqualTimes) {
    // B and C share time 2 and must stay in that order, so the sort has to be stable.
    const auto events = ParseReplay("2 tap B\n1 tap A\n2 tap C\n0 tap Z\n", "t");
    std::vector<std::string> names;
    for (const auto& e : events)
        names.push_back(e.objectName);
    EXPECT_THAT(names, ElementsAre("Z", "A", "B", "C"));
}

TEST(InputReplay, SkipsEachBadLineWithItsNumber) {
    // A number must parse in full: "1.5.2" is no time and "1.5" no finger. Finger 10 and the
    // coordinates 100001 and -1e6 are out of range, and kinds are case-sensitive.
    const char* bad[] = {
        "soon down 1 2",
        "-1 down 1 2",
        "nan down 1 2",
        "1 hover 1 2",
        "1 down 1",
        "1 down x 2",
        "1 down 100001 2",
        "1 down 1 -1e6",
        "1 down 1 2 10",
        "1 down 1 2 -1",
        "1 down 1 2 1.5",
        "1 down 1 2 0 more",
        "1 tap",
        "1 key left",
        "1 key left sideways",
        "1 key",
        "1 key left down now",
        "1",
        "1.5.2 tap A",
        "1 down 1 2 inf",
        "1 DOWN 1 2",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        LogCapture log;
        // The bad line is the third, after an event and a note, so the number in the message shows
        // that notes count as lines. The events on both sides must survive.
        const std::string text = std::string("0 tap First\n# note\n") + line + "\n9 tap Last\n";
        const auto events = ParseReplay(text, "moves.txt");
        EXPECT_THAT(events, ElementsAre(Tap(0, "First"), Tap(9, "Last")));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr("moves.txt:3:"));
    }
}

TEST(InputReplay, ReadsAFileAndReportsOneThatCannotBeRead) {
    ScratchFolder folder;
    folder.Write("r.txt", "0.25 tap BtnFight\n");
    EXPECT_THAT(*ParseReplayFile((folder.path() / "r.txt").string()),
                ElementsAre(Tap(0.25, "BtnFight")));
    // A folder's path is a second way to fail: it exists, but has no text to read.
    for (const std::string& path :
         {(folder.path() / "missing.txt").string(), folder.path().string()}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(ParseReplayFile(path), std::nullopt);
        EXPECT_THAT(log.lines(), ElementsAre(HasSubstr(path)));
    }
}

TEST(ReplayCursor, HandsOutEachEventOnceAtTheFirstFrameAtOrAfterItsTime) {
    ReplayCursor cursor(ParseReplay("1 tap C\n0 tap A\n0.5 tap B\n1 tap D\n", "t"));
    const auto names = [](const std::vector<ReplayEvent>& events) {
        std::vector<std::string> out;
        for (const auto& e : events)
            out.push_back(e.objectName);
        return out;
    };
    EXPECT_THAT(names(cursor.Due(0)), ElementsAre("A"));
    EXPECT_TRUE(cursor.Due(0).empty());
    // Game time summed from 1/60 s frames, as the frame loop does.
    double now = 0;
    std::vector<std::vector<std::string>> byFrame;
    // Thirty steps of 1/60 add up to 0.5 only to within rounding, yet B must come at frame 30, not
    // at 29 (0.483 s) or 31. C and D share a time, so one call returns both.
    for (int frame = 1; frame <= 60; ++frame) {
        now += 1.0 / 60.0;
        const auto due = names(cursor.Due(now));
        if (!due.empty())
            byFrame.push_back(due);
        if (frame == 29) {
            EXPECT_TRUE(byFrame.empty());
        }
        if (frame == 30) {
            EXPECT_EQ(byFrame.size(), 1u);
        }
    }
    EXPECT_THAT(byFrame, ElementsAre(ElementsAre("B"), ElementsAre("C", "D")));
    EXPECT_TRUE(cursor.Finished());
}

}  // namespace
}  // namespace engine
