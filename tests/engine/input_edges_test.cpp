#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input.h"

namespace {

using engine::Input;
using engine::PointerPhase;

// What game code sees in one step: pointer events ("D0" down, "M0" move, "U0" up, by finger)
// and key edges ("+z" pressed, "-z" released), with "*" for the primary pointer's down flag.
std::string Seen(const Input& in) {
    std::string s;
    const auto add = [&s](const std::string& what) { s += (s.empty() ? "" : " ") + what; };
    for (const auto& e : in.pointerEvents()) {
        const char phase = e.phase == PointerPhase::Down ? 'D'
                           : e.phase == PointerPhase::Up ? 'U'
                                                         : 'M';
        add(phase + std::to_string(e.finger));
    }
    if (in.GetMouseButtonDown())
        add("*");
    for (const char* key : {"left ctrl", "z", "space"}) {
        if (in.GetKeyDown(key))
            add(std::string("+") + key);
        if (in.GetKeyUp(key))
            add(std::string("-") + key);
    }
    return s;
}

void Down(Input& in, int finger) {
    in.Push({PointerPhase::Down, finger, {10, 10}});
}
void Move(Input& in, int finger) {
    in.Push({PointerPhase::Move, finger, {20, 20}});
}
void Up(Input& in, int finger) {
    in.Push({PointerPhase::Up, finger, {20, 20}});
}

// A press and its release inside one step are that step's press and the next step's
// release; a second press waits behind the first one's release; other keys and fingers go on.
TEST(InputEdges, APressAndItsReleaseInOneStepAreTwoSteps) {
    struct Case {
        const char* what;
        std::function<void(Input&)> push;  // all within the first step
        std::vector<std::string> steps;    // what each step sees
    };
    const std::vector<Case> cases = {
        {"a key tapped inside a step",
         [](Input& in) {
             in.PushKey("space", true);
             in.PushKey("space", false);
         },
         {"+space", "-space", ""}},
        {"ctrl+z pressed and let go inside a step",
         [](Input& in) {
             in.PushKey("left ctrl", true);
             in.PushKey("z", true);
             in.PushKey("z", false);
             in.PushKey("left ctrl", false);
         },
         {"+left ctrl +z", "-left ctrl -z", ""}},
        {"a tap inside a step, with a move",
         [](Input& in) {
             Down(in, 0);
             Move(in, 0);
             Up(in, 0);
         },
         {"D0 M0 *", "U0", ""}},
        {"a double tap inside a step",
         [](Input& in) {
             Down(in, 0);
             Up(in, 0);
             Down(in, 0);
             Up(in, 0);
         },
         {"D0 *", "U0 D0 *", "U0", ""}},
        {"a second finger is not held up by the first one's tap",
         [](Input& in) {
             Down(in, 1);
             Up(in, 1);
             Down(in, 2);
             Move(in, 1);
         },
         {"D1 D2", "U1 M1", ""}},
        {"a release then a new press needs no wait",
         [](Input& in) {
             Down(in, 0);
             in.BeginFrame();
             Up(in, 0);
             Down(in, 0);
         },
         {"U0 D0 *", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input in;
        in.BeginFrame();
        c.push(in);
        std::vector<std::string> seen{Seen(in)};
        for (std::size_t i = 1; i < c.steps.size(); ++i) {
            in.BeginFrame();
            seen.push_back(Seen(in));
        }
        EXPECT_EQ(seen, c.steps);
    }
}

TEST(InputEdges, HeldStateFollowsTheEdges) {
    Input in;
    in.BeginFrame();
    in.PushKey("space", true);
    in.PushKey("space", false);
    Down(in, 0);
    Up(in, 0);
    EXPECT_TRUE(in.GetKey("space"));
    EXPECT_TRUE(in.GetMouseButton());
    in.BeginFrame();
    EXPECT_FALSE(in.GetKey("space"));
    EXPECT_FALSE(in.GetMouseButton());
    EXPECT_TRUE(in.GetMouseButtonUp());
}

// Faster than any hand: a burst is taken at once rather than lagging on for seconds.
TEST(InputEdges, ABurstDoesNotLag) {
    Input in;
    in.BeginFrame();
    for (std::size_t i = 0; i <= Input::kMostWaiting; ++i) {
        in.PushKey("space", true);
        in.PushKey("space", false);
    }
    in.BeginFrame();
    in.BeginFrame();
    EXPECT_FALSE(in.GetKey("space"));
    EXPECT_EQ(Seen(in), "");
}

// Under a full-screen video a press reaches nothing, nor do its moves and release; a press
// from before still lets go, so nothing stays held.
TEST(InputEdges, ACoveredScreenTakesNewPressesOnly) {
    Input in;
    in.BeginFrame();
    Down(in, 1);
    in.PushKey("left ctrl", true);
    in.BeginFrame();
    in.SetCovered(true);
    Down(in, 0);
    Move(in, 0);
    in.PushKey("space", true);
    Move(in, 1);
    EXPECT_EQ(Seen(in), "M1");
    in.BeginFrame();
    in.SetCovered(false);
    Up(in, 0);
    in.PushKey("space", false);
    Up(in, 1);
    in.PushKey("left ctrl", false);
    EXPECT_EQ(Seen(in), "U1 -left ctrl") << "the swallowed press's release is swallowed too";
    in.BeginFrame();
    Down(in, 0);
    EXPECT_EQ(Seen(in), "D0 *") << "once uncovered, presses count again";
}

}  // namespace
