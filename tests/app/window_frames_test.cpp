/*
 * Runs the real game session under a frame driver whose clock, display and fonts belong to the
 * test, and checks how it pauses when the window is left and resumes when the player returns.
 * Events go into SDL's own queue, and the world's input poller hands them on through the event
 * pump, so the tests exercise the same route as real window input. Time moves only through the
 * number passed to the frame call, whose result is the count of world steps run. Separate counters
 * for world draws and window presents tell a repainted veil from a game step.
 */
#include "app/window_frames.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "game/game_manager.h"
#include "platform/sdl/sdl_event_pump.h"
#include "support/fake_font_service.h"
#include "support/recording_render_device.h"

namespace app {
namespace {

// The desktop runner's frames on the real game, with the window's events pushed into SDL's
// queue as the window system would push them, and a clock the test moves.
class WindowFramesTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The SDL queue is shared by the whole process, so leftovers from elsewhere are dropped
        // before the session can read them.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        device.SetOutputSize({750, 1334});
        SessionConfig config;
        config.memoryPreferences = true;
        session = std::make_unique<GameSession>(config, PlatformBackends{&device, &fonts});
        engine::World& world = session->world();
        world.SetInputPoller([this, &world] { pump.Pump(world, {750, 1334}, {750, 1334}); });
        world.SetRenderer([this] { ++drawn; });
        frames = std::make_unique<WindowFrames>(
            world, pump, device,
            FrameWindow{[] {
                            return engine::Vec2{750, 1334};
                        },
                        [this] { ++presented; }, [this](bool hold) { held.push_back(hold); }});
        session->Boot();
        RunFor(3);
    }
    // The frame driver was built on the session's world, so it goes first. This also runs when
    // SetUp stops at a failed assertion, where resetting the empty pointers does nothing.
    void TearDown() override {
        frames.reset();
        session.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Frames of a 60 Hz display for `seconds` of the test's clock; the steps they ran.
    int RunFor(double seconds) {
        int steps = 0;
        // The small margin absorbs rounding in the summed sixtieths: without it, RunFor(1.0 / 60)
        // could run a second frame when the clock lands just short of the end.
        for (const double end = now + seconds; now < end - 1e-9; now += 1.0 / 60)
            steps += frames->Frame(now, 1 << 20);
        return steps;
    }
    // SDL copies the event, so a local one is enough. A failed assertion here leaves only this
    // helper, not the test that called it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    static void Click() {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 375;
            e.button.y = 900;
            Push(e);
        }
    }
    static void Touch() {
        for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 7;
            // SDL finger positions are fractions of the window: 0.5 and 0.7 of 750 by 1334 give
            // about (375, 934), close to where Click presses.
            e.tfinger.x = 0.5f;
            e.tfinger.y = 0.7f;
            Push(e);
        }
    }
    bool Wrote(const std::string& text) const {
        return std::any_of(fonts.rendered.begin(), fonts.rendered.end(),
                           [&](const auto& r) { return r.text == text; });
    }

    RecordingRenderDevice device;
    FakeFontService fonts;
    engine::SdlEventPump pump;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<WindowFrames> frames;
    double now = 100;
    int drawn = 0;
    int presented = 0;
    std::vector<bool> held;
};

// Focus lost: the world stands still, the game saves and holds its sound, the veil shows
// over the last picture; focus, a click or a touch goes on, and that press reaches nothing.
TEST_F(WindowFramesTest, LosingFocusPausesUntilFocusOrAPress) {
    struct Case {
        const char* what;
        Uint8 leave;
        // A plain function pointer, so only static helpers and lambdas without captures fit here.
        void (*resume)();
    };
    const Case cases[] = {
        {"focus comes back", SDL_WINDOWEVENT_FOCUS_LOST,
         [] { Window(SDL_WINDOWEVENT_FOCUS_GAINED); }},
        {"a click", SDL_WINDOWEVENT_FOCUS_LOST, Click},
        {"a touch", SDL_WINDOWEVENT_FOCUS_LOST, Touch},
        {"restored from the task bar", SDL_WINDOWEVENT_MINIMIZED,
         [] { Window(SDL_WINDOWEVENT_RESTORED); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        GameManager::I->speedLevel = 3;  // in memory only, until something saves
        held.clear();
        Window(c.leave);
        RunFor(1.0 / 60);  // the step that reads the event
        ASSERT_TRUE(frames->paused());
        // A copy, not a reference, so the later comparison is with the moment of pausing.
        const engine::TimeState before = session->world().time();
        const int drawnBefore = drawn;
        presented = 0;
        EXPECT_EQ(RunFor(2), 0);
        EXPECT_EQ(session->world().time().frameCount, before.frameCount);
        EXPECT_EQ(session->world().time().time, before.time);
        EXPECT_EQ(drawn, drawnBefore) << "no step drew";
        EXPECT_GE(presented, 5) << "the veil is drawn, and drawn again now and then";
        EXPECT_LE(presented, 12);
        EXPECT_TRUE(Wrote("Paused"));
        EXPECT_TRUE(Wrote("Click or tap to play on"));
        // Exactly one entry: the hold is requested once, not repeated on every paused frame.
        EXPECT_EQ(held, std::vector<bool>{true});
        EXPECT_EQ(session->preferences().GetInt("speedLevel", 0), 3) << "saved on the pause";
        EXPECT_TRUE(log.Contains("paused: the window is not looked at"));

        c.resume();
        EXPECT_EQ(frames->Frame(now, 1 << 20), 0) << "the frame that reads the resume";
        now += 1.0 / 60;
        EXPECT_FALSE(frames->paused());
        EXPECT_EQ(frames->Frame(now, 1 << 20), 1) << "the time away is not owed";
        EXPECT_TRUE(session->world().input().pointerEvents().empty())
            << "the press that went on reached the game";
        EXPECT_EQ(held, (std::vector<bool>{true, false}));
        EXPECT_TRUE(log.Contains("playing on"));
        // The clock did not move after the previous frame, so the first of these 60 frames repeats
        // its time and adds nothing, which is why one step either way is accepted.
        EXPECT_NEAR(RunFor(1), 60, 1) << "and the world steps again";
    }
}

// Paused, keys reach nothing either, and the veil speaks the player's language.
TEST_F(WindowFramesTest, PausedTheVeilIsInThePlayersLanguageAndKeysReachNothing) {
    // The language is shared beyond this fixture, so the test sets it back at its end.
    engine::Localization::Shared().SetCurrentLanguage("Chinese(Simplified)");
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    RunFor(0.1);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    // No key-up follows, so a press that was merely delayed would still read as held after the
    // resume.
    Push(key);
    RunFor(0.5);
    EXPECT_TRUE(Wrote("已暂停"));
    EXPECT_TRUE(Wrote("点一下继续"));
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    RunFor(0.1);
    EXPECT_FALSE(frames->paused());
    EXPECT_FALSE(session->world().input().GetKey("space"));
    engine::Localization::Shared().SetCurrentLanguage("English");
}

}  // namespace
}  // namespace app
