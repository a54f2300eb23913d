#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/game_session.h"
#include "battle/creature.h"
#include "battle/level_parent.h"
#include "bench/null_device.h"
#include "engine/render/world_renderer.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "framework/page_conf.h"
#include "framework/view_manager.h"
#include "game/game_manager.h"

namespace {

// The real game in a boss fight (the player and two enemies acting), with arenas wide
// enough that nobody falls, so every frame is a frame of fighting. One iteration is one
// frame of game work: ticks, late ticks with the camera, and the world's draw list.
void BattleFrame(benchmark::State& state) {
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
    const int creatures = 1 + static_cast<int>(stage.enemy.size());
    for (auto _ : state) {
        gm.isDownBtnRight = (session.world().time().frameCount / 90) % 2 == 0;
        session.world().Step(app::GameSession::kFrameSeconds);
        engine::RenderWorld(session.world(), device);
    }
    state.counters["creatures"] = creatures;
    state.counters["decided"] = stage.decided() ? 1 : 0;
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
