#include <gtest/gtest.h>

#include <vector>

#include "engine/letterbox.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"
#include "platform/sdl/sdl_event_pump.h"
#include "support/recording_render_device.h"

namespace engine {
namespace {

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    return e;
}

SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Window points go to output pixels (high DPI), then to the game's screen, whose origin is
// the game rectangle's corner; margins lie off it.
TEST(EventPumpLetterbox, PointsMapFromTheWindowIntoTheGameRectangle) {
    struct Case {
        const char* name;
        Vec2 window;
        Vec2 output;
        Vec2 windowPoint;  // mouse, in window points
        Vec2 expected;
    };
    const Case cases[] = {
        {"portrait, the reference", {750, 1334}, {750, 1334}, {100, 200}, {100, 200}},
        {"portrait at high DPI", {375, 667}, {750, 1334}, {100, 200}, {200, 400}},
        // 1200 x 600 pixels: the game is 337 x 600 at x 431.
        {"landscape", {1200, 600}, {1200, 600}, {600, 300}, {169, 300}},
        {"landscape at high DPI", {600, 300}, {1200, 600}, {300, 150}, {169, 300}},
        {"the game's top left corner", {600, 300}, {1200, 600}, {215.5f, 0}, {0, 0}},
        {"the left margin", {600, 300}, {1200, 600}, {10, 10}, {-411, 20}},
        {"the right margin", {600, 300}, {1200, 600}, {590, 10}, {749, 20}},
        // 750 x 2000: bars of 333 pixels above and below.
        {"tall, the top bar", {750, 2000}, {750, 2000}, {375, 100}, {375, -233}},
        {"tall, inside", {750, 2000}, {750, 2000}, {375, 1000}, {375, 667}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        SdlEventPump pump;
        const auto x = static_cast<int>(c.windowPoint.x);
        pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, x, static_cast<int>(c.windowPoint.y)), world,
                    c.window, c.output);
        // A touch at the same place, as shares of the window.
        pump.Handle(
            Finger(SDL_FINGERDOWN, c.windowPoint.x / c.window.x, c.windowPoint.y / c.window.y),
            world, c.window, c.output);
        const std::vector<PointerEvent>& events = world.input().pointerEvents();
        ASSERT_EQ(events.size(), 2u);
        // Mouse positions are whole window points; the corner case sits between two.
        const float slack = c.windowPoint.x == std::floor(c.windowPoint.x) ? 0.01f : 1.01f;
        EXPECT_NEAR(events[0].position.x, c.expected.x, slack);
        EXPECT_NEAR(events[0].position.y, c.expected.y, 0.01);
        EXPECT_NEAR(events[1].position.x, c.expected.x, 0.01);
        EXPECT_NEAR(events[1].position.y, c.expected.y, 0.01);
    }
}

// A landscape window with one button on the game's screen: a click on the button as drawn
// (its screen centre plus the game rectangle's corner, in window points) presses it; the
// same height in the margin presses nothing.
TEST(EventPumpLetterbox, AClickWhereTheButtonIsDrawnPressesItAndTheMarginPressesNothing) {
    const Vec2 window{683, 384};  // a 1366 x 768 screen at twice the pixels
    const Vec2 output{1366, 768};
    RecordingRenderDevice device(output);
    World world(Services{.renderer = &device});
    SceneObject& ui = world.CreateObject("Canvas");
    ui.AddComponent<Canvas>();
    ui.AddComponent<CanvasScaler>();
    ui.AddComponent<RectTransform>();
    ui.AddComponent<EventSystem>();
    SceneObject& b = world.CreateObject("Button", &ui);
    auto& rt = b.AddComponent<RectTransform>();
    rt.SetSizeDelta({200, 100});
    rt.SetAnchoredPosition({250, -500});  // low on the right of the reference layout
    b.AddComponent<Image>();
    int clicks = 0;
    b.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    // Events as the window delivers them, one frame at a time.
    SdlEventPump pump;
    std::vector<SDL_Event> waiting;
    world.SetInputPoller([&] {
        for (const SDL_Event& e : waiting)
            pump.Handle(e, world, window, output);
        waiting.clear();
    });
    world.Step(1.0 / 60.0);

    const std::optional<Vec2> centre = ScreenCenterOf(b);
    ASSERT_TRUE(centre);
    const Rect game = device.gameRect();
    const auto click = [&](Vec2 outputPixel) {
        const int x = static_cast<int>(outputPixel.x / 2);
        const int y = static_cast<int>(outputPixel.y / 2);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            waiting.push_back(MouseButton(type, x, y));
            world.Step(1.0 / 60.0);
        }
    };
    click({centre->x + game.x, centre->y + game.y});
    EXPECT_EQ(clicks, 1);
    // Where the button would be were the game not letterboxed: the right margin.
    click({game.x + game.w + 20, centre->y + game.y});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
