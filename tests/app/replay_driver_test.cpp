#include <gtest/gtest.h>

#include <map>

#include "app/replay_driver.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace app {
namespace {

using engine::PointerPhase;
using engine::Vec2;

TEST(CanvasToScreen, PlacesCanvasPointsAsTheCanvasScalerDoesOnTheGameScreen) {
    struct Case {
        Vec2 point;
        Vec2 output;
        Vec2 expected;
    };
    const std::vector<Case> cases = {
        // The offscreen picture is the canvas itself.
        {{0, 0}, {750, 1334}, {0, 0}},
        {{375, 1000}, {750, 1334}, {375, 1000}},
        // The default window: 0.6 by width, about 0.6 by height.
        {{750, 1334}, {450, 800}, {449.94f, 800.1f}},
        // High DPI: twice the pixels.
        {{375, 667}, {1500, 2668}, {750, 1334}},
        // A wide window letterboxes the game to 375 x 667: points are on the game's screen,
        // whatever the margins beside it.
        {{0, 0}, {1500, 667}, {0, 0}},
        {{375, 667}, {1500, 667}, {187.5f, 333.5f}},
        // A tall one, 750 x 1334 with bars above and below.
        {{750, 1334}, {750, 2000}, {750, 1334}},
        // A minimised window keeps scale 1.
        {{375, 667}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.point.x << "," << c.point.y << " on " << c.output.x << "x" << c.output.y);
        const Vec2 at = CanvasToScreen(c.point, c.output);
        EXPECT_NEAR(at.x, c.expected.x, 0.05);
        EXPECT_NEAR(at.y, c.expected.y, 0.05);
    }
}

engine::ReplayEvent Tap(double time, std::string name) {
    engine::ReplayEvent e;
    e.time = time;
    e.kind = engine::ReplayKind::Tap;
    e.objectName = std::move(name);
    return e;
}

// Steps a bare world at 1/60 s with the driver as its input poller.
class ReplayDriverTest : public ::testing::Test {
  protected:
    void Start(std::vector<engine::ReplayEvent> events) {
        driver = std::make_unique<ReplayDriver>(
            std::move(events), [this](engine::World&, const std::string& name) {
                const auto it = places.find(name);
                return it == places.end() ? std::nullopt : std::optional<Vec2>(it->second);
            });
        world.SetInputPoller([this] { driver->Apply(world, output); });
    }
    // Pointer events of the next frame.
    std::vector<engine::PointerEvent> Frame() {
        world.Step(1.0 / 60.0);
        return world.input().pointerEvents();
    }

    engine::World world;
    Vec2 output{375, 667};  // half the canvas
    std::map<std::string, Vec2> places{{"BtnPlay", {100, 50}}};
    std::unique_ptr<ReplayDriver> driver;
};

TEST_F(ReplayDriverTest, PointerEventsArriveAtTheirFrameInOutputPixels) {
    engine::ReplayEvent down;
    down.time = 0.03;  // between frames 1 (0.0167) and 2 (0.0333)
    down.x = 200;
    down.y = 400;
    down.finger = 2;
    Start({down});
    EXPECT_TRUE(Frame().empty());
    const auto second = Frame();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].finger, 2);
    EXPECT_NEAR(second[0].position.x, 100, 0.01);
    EXPECT_NEAR(second[0].position.y, 200, 0.01);
    EXPECT_TRUE(driver->finished());
}

TEST_F(ReplayDriverTest, TapGoesDownAndUpInTwoConsecutiveFrames) {
    Start({Tap(0.0, "BtnPlay")});
    const auto first = Frame();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].phase, PointerPhase::Down);
    EXPECT_EQ(first[0].position, (Vec2{100, 50}));
    EXPECT_TRUE(world.input().GetMouseButtonDown());
    EXPECT_FALSE(driver->finished());
    const auto second = Frame();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].phase, PointerPhase::Up);
    EXPECT_EQ(second[0].position, (Vec2{100, 50}));
    EXPECT_TRUE(world.input().GetMouseButtonUp());
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(driver->finished());
}

TEST_F(ReplayDriverTest, KeysAndUnknownTapTargets) {
    engine::ReplayEvent key;
    key.kind = engine::ReplayKind::Key;
    key.keyName = "left";
    key.keyDown = true;
    Start({key, Tap(0.0, "Nowhere")});
    Frame();
    EXPECT_TRUE(world.input().GetKeyDown("left"));
    EXPECT_TRUE(world.input().pointerEvents().empty());
}

TEST(ReplayLocate, FindsTheCentreOfAShownUiElement) {
    engine::World world;
    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::RectTransform>();
    engine::SceneObject& button = world.CreateObject("BtnPlay", &canvas);
    auto& rt = button.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({200, 100});
    rt.SetAnchoredPosition({100, -200});  // canvas units: y up from the centre
    const auto at = LocateOnScreen(world, "BtnPlay");
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 475, 0.01);
    EXPECT_NEAR(at->y, 867, 0.01);

    engine::LogCapture log;
    button.SetActive(false);
    EXPECT_EQ(LocateOnScreen(world, "BtnPlay"), std::nullopt);
    EXPECT_TRUE(log.Contains("replay: cannot find BtnPlay on screen"));
}

// Two dialogs, each with its close button: a tap goes to the one a finger would reach, the
// upper dialog's, not the first in the tree that lies under the upper dialog's dim.
TEST(ReplayLocate, PrefersTheObjectAPressWouldReach) {
    engine::World world;
    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::RectTransform>();
    auto dialog = [&](const char* name, Vec2 closeAt) {
        engine::SceneObject& root = world.CreateObject(name, &canvas);
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<engine::Image>();  // the dim: takes every pointer under it
        engine::SceneObject& close = world.CreateObject("BtnClose", &root);
        auto& rt = close.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta({100, 100});
        rt.SetAnchoredPosition(closeAt);
        close.AddComponent<engine::Image>();
        close.AddComponent<engine::Button>();
    };
    dialog("Lower", {-200, 0});
    dialog("Upper", {200, 0});
    const auto at = LocateOnScreen(world, "BtnClose");
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 575, 0.01) << "the upper dialog's button";
}

TEST(ReplayLocate, NamesWhatItCannotFind) {
    engine::World world;
    engine::LogCapture log;
    EXPECT_EQ(LocateOnScreen(world, "BtnGhost"), std::nullopt);
    EXPECT_TRUE(log.Contains("replay: cannot find BtnGhost on screen"));
}

}  // namespace
}  // namespace app
