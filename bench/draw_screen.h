#pragma once

#include <cmath>
#include <string_view>
#include <vector>

#include "app/game_session.h"
#include "drawing/draw_canvas.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/world.h"
#include "game/game_manager.h"

// The real game booted headless up to its draw screen, pointer changes delivered at the start
// of the next frame as a platform would. Log lines go nowhere: the JSON report shares standard
// output, and the game writes a line for every frame a finger is down.
class DrawScreen {
  public:
    DrawScreen() {
        previousSink_ = engine::Log::SetSink([](std::string_view) {});
        world().SetInputPoller([this] {
            for (const engine::PointerEvent& e : pending_)
                world().input().Push(e);
            pending_.clear();
        });
        session_.Boot();
        for (int i = 0; i < 600 && !ready(); ++i)
            session_.StepFrames(1);
        // The screen slides in; let it settle.
        session_.StepSeconds(1);
    }
    ~DrawScreen() { engine::Log::SetSink(previousSink_); }
    DrawScreen(const DrawScreen&) = delete;
    DrawScreen& operator=(const DrawScreen&) = delete;

    engine::World& world() { return session_.world(); }
    bool ready() const {
        return DrawCanvas::I && DrawCanvas::I->lineParent && GameManager::I &&
               GameManager::I->gameStep == GameStep::Draw;
    }
    void Step() { session_.StepFrames(1); }
    void Queue(engine::PointerPhase phase, engine::Vec2 at) { pending_.push_back({phase, 0, at}); }

    // The output pixel at which a line-frame point shows through the drawing camera.
    static engine::Vec2 ScreenOf(engine::Vec3 linePoint) {
        const DrawCanvas& canvas = *DrawCanvas::I;
        const engine::Vec3 w = canvas.lineParent->localToWorld().TransformPoint(linePoint);
        const engine::Vec3 s = canvas.mainCamera->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    // The stroke being drawn, or nullptr.
    static engine::LineRenderer* stroke() {
        const DrawCanvas* canvas = DrawCanvas::I.Get();
        return canvas && !canvas->lineList.empty() ? canvas->lineList.back().Get() : nullptr;
    }
    // Down on the first point, one frame held on each of the others; the finger stays down.
    void Trace(const std::vector<engine::Vec3>& points) {
        Queue(engine::PointerPhase::Down, ScreenOf(points.front()));
        Step();
        for (const engine::Vec3& p : points) {
            Queue(engine::PointerPhase::Move, ScreenOf(p));
            Step();
        }
    }

    // A hand-drawn path over the card, `count` points 8 line units apart: rows that run back
    // and forth with a little wobble, so that every point turns a little.
    static std::vector<engine::Vec3> Zigzag(int count) {
        std::vector<engine::Vec3> points;
        constexpr float kStep = 8, kLeft = -220, kRight = 220, kRow = 9;
        float x = kLeft, y = 215, direction = 1;
        for (int i = 0; i < count; ++i) {
            const float wobble = 1.5f * std::sin(static_cast<float>(i) * 0.9f);
            points.push_back({x, y + wobble, 0});
            x += kStep * direction;
            if (x > kRight || x < kLeft) {
                direction = -direction;
                x += kStep * direction;
                y -= kRow;
                if (y < -215)
                    y = 215;
            }
        }
        return points;
    }

  private:
    static app::SessionConfig Config() {
        app::SessionConfig config;
        config.memoryPreferences = true;
        config.platform = "NoAD";
        config.seed = 1;
        return config;
    }

    app::GameSession session_{Config()};
    std::vector<engine::PointerEvent> pending_;
    engine::Log::Sink previousSink_;
};
