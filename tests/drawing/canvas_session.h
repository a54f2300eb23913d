#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/game_session.h"
#include "drawing/draw_canvas.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/game_manager.h"
#include "platform/headless/recording_haptics.h"
#include "support/queued_input.h"

// The whole game booted headless up to the draw screen (a bare stand-in at its path), with
// the drawing canvas of stage "Main" in the step "Draw". Pointer changes are queued and
// delivered at the start of the next frame, as a platform would.
class CanvasSession : public testing::Test {
  protected:
    static app::SessionConfig MakeConfig() {
        app::SessionConfig config;
        config.memoryPreferences = true;
        config.platform = "NoAD";
        return config;
    }

    engine::LogCapture log;
    app::GameSession session{MakeConfig()};
    QueuedInput pending;

    void SetUp() override {
        session.world().RegisterTemplate("UI/View/DrawView", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>().Stretch();
        });
        pending.Attach(session.world());
        session.Boot();
        for (int i = 0; i < 400 && !(DrawCanvas::I && DrawCanvas::I->lineParent); ++i)
            session.StepFrames(1);
        ASSERT_TRUE(DrawCanvas::I) << "the canvas of stage Main never woke";
        session.StepSeconds(0.5);  // its first refresh, and the loading screen slides away
        GameManager::I->gameStep = "Draw";
    }

    DrawCanvas& canvas() { return *DrawCanvas::I; }
    GameManager& state() { return *GameManager::I; }

    // The output pixel at which a line-frame point shows through the drawing camera.
    engine::Vec2 ScreenOf(engine::Vec3 linePoint) {
        const engine::Vec3 world = canvas().lineParent->localToWorld().TransformPoint(linePoint);
        const engine::Vec3 s = canvas().mainCamera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Push(engine::PointerPhase phase, engine::Vec2 at) {
        pending.push_back({phase, 0, at});
        session.StepFrames(1);
    }
    void Down(engine::Vec3 p) { Push(engine::PointerPhase::Down, ScreenOf(p)); }
    void Move(engine::Vec3 p) { Push(engine::PointerPhase::Move, ScreenOf(p)); }
    void Up(engine::Vec3 p) { Push(engine::PointerPhase::Up, ScreenOf(p)); }
    // A whole stroke through the points: down at the first, a held tick at each, up at the last.
    void Stroke(const std::vector<engine::Vec3>& points) {
        Down(points.front());
        for (const auto& p : points)
            Move(p);
        Up(points.back());
    }

    std::vector<int> PointCounts() {
        std::vector<int> counts;
        for (const auto& line : canvas().lineList)
            counts.push_back(line ? line->positionCount() : -1);
        return counts;
    }
    int Vibrations() { return static_cast<int>(session.recordingHaptics()->requestCount()); }
};
