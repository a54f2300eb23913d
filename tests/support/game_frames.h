#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "battle/creature.h"
#include "battle/level_parent.h"
#include "drawing/draw_canvas.h"
#include "engine/input.h"
#include "engine/render_device.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "framework/page_conf.h"
#include "framework/view_manager.h"
#include "game/game_manager.h"

// The real game (seed 1) drawn through the device given, with pointer input of our own, and
// the frames its pictures are compared and timed at: the loading screen, the draw screen idle
// and with a 300-point stroke, the settings dialog over it, a fight and a boss fight.
class GameFrames {
  public:
    GameFrames(engine::RenderDevice* device, engine::FontService* fonts) {
        // The sprites kept for the devices before this one are of no more use.
        engine::Resources::ClearCache();
        app::SessionConfig config;
        config.memoryPreferences = true;
        config.seed = 1;
        session_ = std::make_unique<app::GameSession>(
            config, app::PlatformBackends{.renderer = device, .fonts = fonts});
        world().SetInputPoller([this] {
            for (const auto& e : pending_)
                world().input().Push(e);
            pending_.clear();
        });
        session_->Boot();
    }

    static constexpr const char* kNames[] = {"loading",         "draw_idle", "draw_stroke300",
                                             "settings_dialog", "fight",     "boss_fight"};
    // Steps a fresh game to the frame of that name; false for a name it does not know.
    bool StepTo(const std::string& name) {
        static const std::map<std::string, std::function<void(GameFrames&)>> recipes{
            {"loading", [](GameFrames& g) { g.session().StepFrames(30); }},
            {"draw_idle", [](GameFrames& g) { g.ToDrawScreen(); }},
            {"draw_stroke300", [](GameFrames& g) { g.ToStroke300(); }},
            {"settings_dialog",
             [](GameFrames& g) {
                 g.ToDrawScreen();
                 g.Tap("BtnSet");
                 g.session().StepSeconds(1);  // the dialog has come in
             }},
            {"fight",
             [](GameFrames& g) {
                 g.ToStroke300();
                 g.Tap("BtnAttack");
                 g.session().StepSeconds(8.5);  // summoned, the camera on the arena
             }},
            {"boss_fight", [](GameFrames& g) { g.ToBossFight(); }},
        };
        const auto it = recipes.find(name);
        if (it == recipes.end())
            return false;
        it->second(*this);
        return true;
    }

    engine::World& world() { return session_->world(); }
    app::GameSession& session() { return *session_; }

    void Push(engine::PointerPhase phase, engine::Vec2 at) {
        pending_.push_back({phase, 0, at});
        session_->StepFrames(1);
    }
    bool Tap(const std::string& name) {
        const engine::SceneObject* o = world().FindObject(name);
        const auto at = o ? engine::ScreenCenterOf(*o) : std::nullopt;
        if (!at)
            return false;
        Push(engine::PointerPhase::Down, *at);
        Push(engine::PointerPhase::Up, *at);
        return true;
    }
    // Steps until the draw screen has settled.
    void ToDrawScreen() {
        for (int i = 0; i < 400 && !world().FindObject("BtnUpgradeSeed"); ++i)
            session_->StepFrames(1);
        session_->StepSeconds(0.5);
    }
    // Level 5 straight from the draw screen: the player and two enemies, in arenas wide
    // enough that nobody falls, a few seconds in.
    void ToBossFight() {
        ToDrawScreen();
        GameManager& gm = *GameManager::I;
        gm.level = 5;
        gm.InitLevel();
        ViewManager::I->Open(PageConf::GameView);
        EventManager::Emit(EventConf::LevelStart);
        session_->StepSeconds(1.2);
        LevelParent& stage = *LevelParent::I;
        for (const auto& e : stage.enemy)
            e->arenaRadius = 1e6f;
        stage.player->arenaRadius = 1e6f;
        session_->StepSeconds(7);
    }
    static int PointsDrawn() {
        int points = 0;
        if (DrawCanvas::I) {
            for (const auto& line : DrawCanvas::I->lineList) {
                if (const auto* l = line.Get())
                    points += l->positionCount();
            }
        }
        return points;
    }
    // One stroke, a point a frame round an oval on the card, until it has `points` points.
    int DrawStroke(int points) {
        constexpr engine::Vec2 kCentre{375, 440};
        const auto at = [&](float a) {
            return engine::Vec2{kCentre.x + 250 * std::cos(a), kCentre.y + 240 * std::sin(a)};
        };
        float angle = 0;
        Push(engine::PointerPhase::Down, at(angle));
        for (int i = 0; i < 2000 && PointsDrawn() < points; ++i) {
            angle += 0.032f;
            Push(engine::PointerPhase::Move, at(angle));
        }
        Push(engine::PointerPhase::Up, at(angle));
        return PointsDrawn();
    }

  private:
    void ToStroke300() {
        ToDrawScreen();
        DrawStroke(300);
        session_->StepSeconds(0.5);
    }

    std::unique_ptr<app::GameSession> session_;
    std::vector<engine::PointerEvent> pending_;
};
