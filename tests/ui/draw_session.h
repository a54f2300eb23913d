#pragma once

#include <string>
#include <vector>

#include "app/game_session.h"
#include "drawing/draw_canvas.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"
#include "framework/view_manager.h"
#include "platform/headless/desktop_sdk_simulation.h"
#include "support/queued_input.h"
#include "ui/draw_view.h"

// The whole game booted headless up to its draw screen, with pointer input queued for the
// next frame: taps on named objects and strokes over the drawing canvas.
class DrawSession {
  public:
    explicit DrawSession(app::SessionConfig config, int level = 1) : session_(config) {
        if (level != 1)
            session_.preferences().SetInt("level", level);
        pending_.Attach(session_.world());
        session_.Boot();
        // The loading bar fills in 100 ticks; then the draw screen slides in.
        for (int i = 0; i < 300 && !Shown("BtnUpgradeSeed"); ++i)
            session_.StepFrames(1);
        session_.StepSeconds(0.3);
    }

    app::GameSession& session() { return session_; }
    engine::World& world() { return session_.world(); }
    void Step(int frames = 1) { session_.StepFrames(frames); }
    void StepSeconds(double s) { session_.StepSeconds(s); }

    DrawView* view() { return world().FindObjectOfType<DrawView>(); }
    std::string currentView() {
        return ViewManager::I && ViewManager::I->curView ? ViewManager::I->curView->name() : "";
    }
    bool Shown(const std::string& name) { return world().FindObject(name) != nullptr; }
    static bool Shown(const engine::Handle<engine::SceneObject>& o) {
        return o && o->activeInHierarchy();
    }

    // Down in one frame, up in the next, on the centre of the first shown object so named.
    bool Tap(const std::string& name, int finger = 0) {
        engine::SceneObject* o = world().FindObject(name);
        const auto at = o ? engine::ScreenCenterOf(*o) : std::nullopt;
        if (!at)
            return false;
        Push(engine::PointerPhase::Down, finger, *at);
        Push(engine::PointerPhase::Up, finger, *at);
        return true;
    }
    void Push(engine::PointerPhase phase, int finger, engine::Vec2 at) {
        pending_.push_back({phase, finger, at});
        Step();
    }
    // Steps until the desktop SDK simulation's screen (an interstitial after a redraw) has
    // answered: while it plays it covers the game and takes every press.
    void WaitOutSdkScreen() {
        const engine::DesktopSdkSimulation* sdk = session_.sdkSimulation();
        for (int i = 0; i < 600 && sdk && sdk->playing(); ++i)
            Step();
    }
    // A key goes down or up at the start of the next frame.
    void Key(const std::string& key, bool down) {
        pending_.PushKey(key, down);
        Step();
    }

    static int PointsDrawn() {
        if (!DrawCanvas::I)
            return 0;
        int points = 0;
        for (const auto& line : DrawCanvas::I->lineList) {
            if (const auto* l = line.Get())
                points += l->positionCount();
        }
        return points;
    }

    // A stroke across the middle of the canvas, one small step a frame, until `points`
    // points are drawn (or the pointer runs out of room); the pointer stays down.
    int DrawUntil(int points) {
        if (!strokeDown_) {
            Push(engine::PointerPhase::Down, 0, pen_);
            strokeDown_ = true;
        }
        for (int i = 0; i < 200 && PointsDrawn() < points && pen_.x < 640; ++i) {
            pen_.x += 9;
            Push(engine::PointerPhase::Move, 0, pen_);
        }
        return PointsDrawn();
    }
    void Lift() {
        if (strokeDown_)
            Push(engine::PointerPhase::Up, 0, pen_);
        strokeDown_ = false;
    }

  private:
    app::GameSession session_;
    QueuedInput pending_;
    engine::Vec2 pen_{120, 430};
    bool strokeDown_ = false;
};
