/*
 * Feeds hand-built SDL events through the pump and checks what comes out: pointer events, keys and
 * pause calls in the world, and the quit and full-screen requests kept by the pump itself. The
 * fixture's builders fill in zeroed events, Send hands them over with one fixed window and output
 * size, and the tests then read the world's input. That input gathers over a step, so BeginFrame
 * has to be called wherever a test needs the earlier events gone or a held-back release delivered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/component.h"
#include "engine/world.h"
#include "platform/sdl/sdl_event_pump.h"

namespace engine {
namespace {

// Writes into the caller's vector through a reference, so that vector has to exist whenever a
// pause is delivered.
class PauseRecorder : public Component {
  public:
    explicit PauseRecorder(std::vector<bool>& calls) : calls_(calls) {}
    void OnApplicationPause(bool paused) override { calls_.push_back(paused); }

  private:
    std::vector<bool>& calls_;
};

// A 450 x 800 window whose drawable is twice as large (a high-DPI screen).
class EventPumpTest : public ::testing::Test {
  protected:
    // The output is exactly twice the window on both axes, so a mouse point doubles, while a
    // finger's share is multiplied by 900 or 1600.
    void Send(const SDL_Event& e) { pump.Handle(e, world, {450, 800}, {900, 1600}); }
    // SDL_Event is a union, so the member filled in has to be the one its type selects: motion for
    // moves, button for presses and releases.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    // Takes positions as shares of the window from 0 to 1, as SDL reports touches: (0.5, 0.25)
    // lands on output pixel (450, 400).
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    // Refers to the live list, whose contents change at BeginFrame; copy it to keep a step's
    // events.
    const std::vector<PointerEvent>& events() { return world.input().pointerEvents(); }
    // This step's events and the next one's: a release in the step of its press is the next
    // step's.
    std::vector<PointerEvent> TwoSteps() {
        // The copy has to come before BeginFrame, which replaces this step's events with the
        // held-back ones.
        std::vector<PointerEvent> all = events();
        world.input().BeginFrame();
        all.insert(all.end(), events().begin(), events().end());
        return all;
    }

    // GoogleTest builds a new fixture for each test, so no held key, finger number or pause state
    // carries over.
    World world;
    SdlEventPump pump;
};

TEST_F(EventPumpTest, MouseIsFingerZeroInOutputPixels) {
    Send(Mouse(SDL_MOUSEMOTION, 10, 10));  // hovering: not a pointer event
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Send(Mouse(SDL_MOUSEMOTION, 110, 210));
    Send(Mouse(SDL_MOUSEBUTTONUP, 120, 220));
    const std::vector<PointerEvent> all = TwoSteps();
    // Four events went in and three come out, because the move before the press is dropped.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].phase, PointerPhase::Down);
    EXPECT_EQ(all[0].position, (Vec2{200, 400}));
    EXPECT_EQ(all[1].phase, PointerPhase::Move);
    EXPECT_EQ(all[2].phase, PointerPhase::Up);
    EXPECT_EQ(all[2].position, (Vec2{240, 440}));
    for (const auto& e : all)
        EXPECT_EQ(e.finger, 0);
    // TwoSteps has moved the input on to the second step, the one in which the release counts.
    EXPECT_TRUE(world.input().GetMouseButtonUp());
}

TEST_F(EventPumpTest, MouseCopiesOfTouchesAreIgnored) {
    // SDL can report a touch a second time as a mouse event marked with this id; passing both on
    // would press twice for one touch.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID));
    Send(Mouse(SDL_MOUSEMOTION, 100, 200, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(events().empty());
}

TEST_F(EventPumpTest, EachTouchIsItsOwnFingerAndNumbersAreReused) {
    Send(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f));
    Send(Finger(SDL_FINGERMOTION, 77, 0.2f, 0.9f));
    Send(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f));       // takes the number just given back
    Send(Finger(SDL_FINGERMOTION, 1234, 0.3f, 0.3f));  // never went down: dropped
    struct Want {
        PointerPhase phase;
        int finger;
        Vec2 at;
    };
    // Id 9001 gets number 0 and id 77 gets 1; lifting 9001 frees 0, which id 5 then takes.
    // Positions are shares of 900 x 1600, so 0.1 and 0.9 give (90, 1440).
    const std::vector<Want> want = {{PointerPhase::Down, 0, {450, 400}},
                                    {PointerPhase::Down, 1, {90, 1440}},
                                    {PointerPhase::Move, 1, {180, 1440}},
                                    {PointerPhase::Up, 0, {450, 400}},
                                    {PointerPhase::Down, 0, {0, 0}}};
    const std::vector<PointerEvent> all = TwoSteps();
    ASSERT_EQ(all.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].phase, want[i].phase);
        EXPECT_EQ(all[i].finger, want[i].finger);
        // Shares such as 0.1 have no exact float value, so the products are compared with a
        // tolerance.
        EXPECT_NEAR(all[i].position.x, want[i].at.x, 0.01);
        EXPECT_NEAR(all[i].position.y, want[i].at.y, 0.01);
    }
}

TEST_F(EventPumpTest, KeysByLowerCaseNameWithoutRepeats) {
    const std::vector<std::pair<SDL_Keycode, std::string>> names = {
        {SDLK_LEFT, "left"}, {SDLK_RIGHT, "right"}, {SDLK_a, "a"},
        {SDLK_d, "d"},       {SDLK_SPACE, "space"}, {SDLK_ESCAPE, "escape"}};
    for (const auto& [sym, name] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KeyName(sym), name);
    }
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_TRUE(world.input().GetKeyDown("space"));
    // Ends the step of the press, so a key-down seen after this could only come from the repeat.
    world.input().BeginFrame();
    Send(Key(SDL_KEYDOWN, SDLK_SPACE, 1));
    EXPECT_FALSE(world.input().GetKeyDown("space"));
    EXPECT_TRUE(world.input().GetKey("space"));
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_TRUE(world.input().GetKeyUp("space"));
}

TEST_F(EventPumpTest, FocusAndBackgroundPauseOnceEachWay) {
    std::vector<bool> pauses;
    world.CreateObject("listener").AddComponent<PauseRecorder>(pauses);
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));  // already paused
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));  // already running
    // Going to the background is an event type of its own, not a window event, so the Window
    // builder can't make it.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Send(background);
    // Five events give three calls: the minimize and the focus gain change nothing, and the last
    // true comes from the background event.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(pump.paused());
}

TEST_F(EventPumpTest, LosingFocusReleasesWhatIsHeld) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Send(Mouse(SDL_MOUSEMOTION, 110, 220));
    Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 43, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 43, 0.75f, 0.5f));
    // Clears the presses and moves, leaving only the releases made by the focus loss in the list
    // checked below.
    world.input().BeginFrame();
    // The releases happen outside the window and never arrive.
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(events().size(), 3u);
    EXPECT_EQ(events()[0].phase, PointerPhase::Up);
    // Releases happen at the last known place, not where the press was: the mouse moved to (110,
    // 220), which doubles to (220, 440).
    EXPECT_EQ(events()[0].position, (Vec2{220, 440}));
    // The first touch is number 0 although the mouse also reports 0: touches are numbered apart
    // from the mouse.
    EXPECT_EQ(events()[1].finger, 0);
    EXPECT_EQ(events()[1].position, (Vec2{450, 800}));
    EXPECT_EQ(events()[2].finger, 1);
    // Finger 43 went down at 0.25 and moved to 0.75, so it is released at 0.75 x 900 = 675.
    EXPECT_EQ(events()[2].position, (Vec2{675, 800}));
    EXPECT_FALSE(world.input().GetMouseButton());
    // Back in focus, the late releases are ignored and new presses start clean.
    world.input().BeginFrame();
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Send(Mouse(SDL_MOUSEBUTTONUP, 1, 1));
    Send(Finger(SDL_FINGERUP, 43, 0.1f, 0.1f));
    EXPECT_TRUE(events().empty());
    Send(Finger(SDL_FINGERDOWN, 44, 0.1f, 0.1f));
    ASSERT_EQ(events().size(), 1u);
    // Losing focus also gave the finger numbers back; otherwise this touch would get 2.
    EXPECT_EQ(events()[0].finger, 0);
}

TEST_F(EventPumpTest, ClosingTheWindowAsksToQuit) {
    // Another window event first, to show that only the close request sets the flag.
    Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_FALSE(pump.quitRequested());
    Send(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(pump.quitRequested());
}

// F11 belongs to the window: one toggle per press, never a key of the game.
TEST_F(EventPumpTest, F11AsksForOneFullScreenTogglePerPress) {
    EXPECT_FALSE(pump.TakeFullScreenToggle());
    Send(Key(SDL_KEYDOWN, SDLK_F11));
    // The repeat sent while the key is held must not ask for a second toggle.
    Send(Key(SDL_KEYDOWN, SDLK_F11, 1));
    EXPECT_FALSE(world.input().GetKey("f11"));
    EXPECT_TRUE(pump.TakeFullScreenToggle());
    // Taking the request clears it, so a caller asking every frame acts once per press.
    EXPECT_FALSE(pump.TakeFullScreenToggle());
    Send(Key(SDL_KEYUP, SDLK_F11));
    EXPECT_FALSE(pump.TakeFullScreenToggle());
    EXPECT_FALSE(world.input().GetKeyUp("f11"));
}

}  // namespace
}  // namespace engine
