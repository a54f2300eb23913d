#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_renderer.h"
#include "app/game_session.h"
#include "drawing/draw_canvas.h"
#include "engine/asset_root.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"
#include "game/game_manager.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_render_device.h"

// The real game booted headless up to its draw screen, drawn by the software renderer at
// 750 x 1334 into a picture in memory as the desktop game draws its window, pointer changes
// delivered at the start of the next frame as a platform would. Log lines go nowhere: the
// JSON report shares standard output, and the game writes a line for every frame a finger
// is down.
class DrawScreen {
  public:
    DrawScreen() {
        previousSink_ = engine::Log::Discard();
        world().SetInputPoller([this] {
            for (const engine::PointerEvent& e : pending_)
                world().input().Push(e);
            pending_.clear();
        });
        session_->Boot();
        for (int i = 0; i < 600 && !ready(); ++i)
            session_->StepFrames(1);
        // The screen slides in; let it settle.
        session_->StepSeconds(1);
    }
    ~DrawScreen() { engine::Log::SetSink(previousSink_); }
    DrawScreen(const DrawScreen&) = delete;
    DrawScreen& operator=(const DrawScreen&) = delete;

    engine::World& world() { return session_->world(); }
    app::GameSession& session() { return *session_; }
    engine::SdlRenderDevice& device() { return *device_; }
    bool ready() const {
        return DrawCanvas::I && DrawCanvas::I->lineParent && GameManager::I &&
               GameManager::I->gameStep == GameStep::Draw;
    }
    void Step() { session_->StepFrames(1); }
    // A whole frame drawn and shown, as the game does after every step.
    void Draw() {
        app::RenderFrame(world(), *device_);
        device_->Present();
    }
    // Taps the object's centre: down in one frame, up in the next.
    bool Tap(const std::string& name) {
        const engine::SceneObject* o = world().FindObject(name);
        const std::optional<engine::Vec2> at = o ? engine::ScreenCenterOf(*o) : std::nullopt;
        if (!at)
            return false;
        Queue(engine::PointerPhase::Down, *at);
        Step();
        Queue(engine::PointerPhase::Up, *at);
        Step();
        return true;
    }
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

    std::unique_ptr<engine::SdlRenderDevice> device_ = engine::SdlRenderDevice::Offscreen();
    engine::SdlFontService fonts_{[](std::string_view name) { return engine::AssetPath(name); },
                                  device_.get()};
    std::unique_ptr<app::GameSession> session_ = std::make_unique<app::GameSession>(
        Config(), app::PlatformBackends{.renderer = device_.get(), .fonts = &fonts_});
    std::vector<engine::PointerEvent> pending_;
    engine::Log::Sink previousSink_;
};

// Times `step` alone in every iteration (manual time); with `drawn`, a whole frame is drawn
// off the clock before each, so the step meets caches as cold as a game's frame leaves them.
// `after`, off the clock too, follows each step.
template <class Step, class After = void (*)()>
void TimeSteps(
    benchmark::State& state, DrawScreen& screen, bool drawn, Step step, After after = [] {}) {
    for (auto _ : state) {
        if (drawn)
            screen.Draw();
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        after();
    }
}
