#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_renderer.h"
#include "app/game_session.h"
#include "drawing/draw_canvas.h"
#include "engine/letterbox.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"
#include "support/recording_render_device.h"

namespace {

using engine::Vec2;

// Controls of the draw screen at the top, in the middle and at the bottom, and the hand
// that points at the fight button on level 1.
const char* const kNamed[] = {"BtnSet", "BtnNoAd", "LevelShow", "BtnUpgradeSeed",
                              "BtnUpgradeAttack"};

// What one frame of level 1's draw screen shows, in the game's screen pixels.
struct Seen {
    std::vector<std::vector<Vec2>> draws;  // each draw's corners, in drawing order
    std::map<std::string, Vec2> centres;   // named controls
    std::optional<Vec2> pen;               // the tracing hand's fingertip, through its camera
};

// The real game on a device whose output may change size between frames; every frame drawn.
Seen Play(Vec2 startSize, Vec2 endSize) {
    constexpr int kFramesBefore = 220;  // the loading screen, and the draw screen slides in
    constexpr int kFramesAfter = 90;    // some steps of the tracing hand
    engine::LogCapture quiet;
    RecordingRenderDevice device(startSize);
    app::SessionConfig config;
    config.memoryPreferences = true;
    config.platform = "NoAD";
    config.seed = 11;
    app::GameSession session(config, app::PlatformBackends{.renderer = &device});
    engine::World& world = session.world();
    world.SetRenderer([&] { app::RenderFrame(world, device); });
    session.Boot();
    session.StepFrames(kFramesBefore);
    device.SetOutputSize(endSize);
    session.StepFrames(kFramesAfter);

    Seen seen;
    for (const auto& d : device.draws) {
        std::vector<Vec2> corners;
        for (const auto& v : d.vertices)
            corners.push_back(v.position);
        seen.draws.push_back(std::move(corners));
    }
    for (const char* name : kNamed) {
        const engine::SceneObject* o = world.FindObject(name);
        if (const auto at = o ? engine::ScreenCenterOf(*o) : std::nullopt)
            seen.centres[name] = *at;
    }
    const DrawCanvas* canvas = DrawCanvas::I.Get();
    const engine::SceneObject* pen = canvas && canvas->guide ? canvas->guide->Find("Pen") : nullptr;
    if (pen && pen->activeInHierarchy() && canvas->mainCamera) {
        const engine::Vec3 p = canvas->mainCamera->WorldToScreenPoint(pen->position());
        seen.pen = Vec2{p.x, p.y};
    }
    return seen;
}

float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

// After the window changes shape, every layer is where a fresh start at the new shape puts
// it: nothing positioned once from the old screen size stays behind.
TEST(LetterboxResize, AfterAResizeTheFrameIsTheOneAFreshStartDrawsAtThatSize) {
    struct Case {
        const char* name;
        Vec2 size;
    };
    const Case cases[] = {
        {"landscape", {1200, 600}},
        {"square", {800, 800}},
        {"taller than a phone", {750, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen resized = Play({750, 1334}, c.size);
        const Seen fresh = Play(c.size, c.size);
        ASSERT_TRUE(fresh.pen) << "the tracing hand of level 1 is not shown";
        ASSERT_TRUE(resized.pen);
        EXPECT_LT(Distance(*resized.pen, *fresh.pen), 0.01f);
        ASSERT_EQ(fresh.centres.size(), std::size(kNamed));
        for (const auto& [name, at] : fresh.centres) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(resized.centres.contains(name));
            EXPECT_LT(Distance(resized.centres.at(name), at), 0.01f);
        }
        ASSERT_EQ(resized.draws.size(), fresh.draws.size());
        int moved = 0;
        for (std::size_t i = 0; i < fresh.draws.size(); ++i) {
            if (resized.draws[i].size() != fresh.draws[i].size()) {
                ++moved;
                continue;
            }
            for (std::size_t k = 0; k < fresh.draws[i].size(); ++k)
                moved += Distance(resized.draws[i][k], fresh.draws[i][k]) > 0.01f ? 1 : 0;
        }
        EXPECT_EQ(moved, 0) << "of " << fresh.draws.size() << " draws";
    }
}

// In any window the draw screen is the reference layout scaled as one: the controls and the
// hand keep their places relative to each other, so none comes to cover another.
TEST(LetterboxResize, EveryShapeShowsTheReferenceLayoutScaledAsOne) {
    const Seen reference = Play({750, 1334}, {750, 1334});
    ASSERT_TRUE(reference.pen);
    ASSERT_EQ(reference.centres.size(), std::size(kNamed));
    for (const Vec2 size : {Vec2{1200, 600}, Vec2{800, 800}, Vec2{1366, 768}, Vec2{750, 2000}}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        const Seen seen = Play(size, size);
        const engine::Rect game = engine::GameRect(size);
        const float k = game.w / 750;
        ASSERT_TRUE(seen.pen);
        EXPECT_LT(Distance(*seen.pen, *reference.pen * k), 1.0f);
        for (const auto& [name, at] : reference.centres) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(seen.centres.contains(name));
            EXPECT_LT(Distance(seen.centres.at(name), at * k), 1.0f);
        }
    }
}

}  // namespace
