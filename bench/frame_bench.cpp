#include <benchmark/benchmark.h>

#include <cmath>
#include <string_view>

#include "app/game_session.h"
#include "battle/creature.h"
#include "battle/level_parent.h"
#include "bench/draw_screen.h"
#include "bench/null_device.h"
#include "engine/log.h"
#include "engine/render/world_renderer.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "framework/page_conf.h"
#include "framework/view_manager.h"
#include "game/game_manager.h"

namespace {

// The game's own work in a frame of the draw screen where nothing happens.
void BM_FrameDrawIdle(benchmark::State& state) {
    DrawScreen screen;
    for (auto _ : state)
        screen.Step();
}
BENCHMARK(BM_FrameDrawIdle)->Unit(benchmark::kMicrosecond);

// The game's own work in a frame of the draw screen while a finger is down on the card and
// moves far enough every frame to add a point: the UI's hit test, the canvas's ray and the
// point (drawing is not counted here).
void BM_FrameFingerDown(benchmark::State& state) {
    DrawScreen screen;
    screen.Trace(DrawScreen::Zigzag(2));
    float angle = 0;
    for (auto _ : state) {
        angle += 0.1f;
        const engine::Vec3 on{120 * std::cos(angle), 120 * std::sin(angle), 0};
        screen.Queue(engine::PointerPhase::Move, DrawScreen::ScreenOf(on));
        screen.Step();
    }
    const engine::LineRenderer* line = DrawScreen::stroke();
    state.counters["points"] = line ? line->positionCount() : 0;
}
BENCHMARK(BM_FrameFingerDown)->Unit(benchmark::kMicrosecond);

// A frame of a boss fight, the player and two enemies acting, with arenas wide enough that
// nobody falls: ticks, late ticks with the camera, and the world drawn through a device that
// does nothing.
void BM_FrameFight3(benchmark::State& state) {
    const engine::Log::Sink previous = engine::Log::SetSink([](std::string_view) {});
    {
        app::SessionConfig config;
        config.memoryPreferences = true;
        config.seed = 1;
        app::GameSession session(config);
        session.Boot();
        session.StepSeconds(4);
        GameManager& gm = *GameManager::I;
        gm.level = 5;
        gm.InitLevel();
        ViewManager::I->Open(PageConf::GameView);
        EventManager::Emit(EventConf::LevelStart);
        session.StepSeconds(1.2);
        LevelParent& stage = *LevelParent::I;
        for (const auto& e : stage.enemy)
            e->arenaRadius = 1e6f;
        stage.player->arenaRadius = 1e6f;
        session.StepSeconds(7);
        NullDevice device;
        for (auto _ : state) {
            gm.isDownBtnRight = (session.world().time().frameCount / 90) % 2 == 0;
            session.world().Step(app::GameSession::kFrameSeconds);
            engine::RenderWorld(session.world(), device);
        }
        state.counters["creatures"] = 1 + static_cast<double>(stage.enemy.size());
        state.counters["decided"] = stage.decided() ? 1 : 0;
    }
    engine::Log::SetSink(previous);
}
BENCHMARK(BM_FrameFight3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
