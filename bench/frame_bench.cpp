#include <benchmark/benchmark.h>

#include <cmath>

#include "app/frame_renderer.h"
#include "battle/creature.h"
#include "battle/level_parent.h"
#include "bench/draw_screen.h"
#include "bench/null_device.h"
#include "game/game_manager.h"

// The game's own work in frames of the real game, the time of one step each (ticks, input,
// the UI and the canvas; drawing is timed apart where it is named). Each runs twice: /warm
// steps frame after frame with nothing in between, /drawn draws a whole frame off the clock
// before every step, as the game does, so the step meets the caches a frame leaves behind.
namespace {

bool Drawn(const benchmark::State& state) {
    return state.range(0) != 0;
}

// Registers both runs; the drawn one a fixed number of steps, since the frames between them
// take a thousand times longer than the steps.
#define GAME_WORK_BENCHMARK(fn)                                                              \
    BENCHMARK(fn)->ArgName("drawn")->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond); \
    BENCHMARK(fn)->ArgName("drawn")->Arg(1)->Iterations(400)->UseManualTime()->Unit(         \
        benchmark::kMicrosecond)

// A point on the card, `angle` round a circle of 120 line units about its middle.
engine::Vec2 OnCard(float angle) {
    return DrawScreen::ScreenOf({120 * std::cos(angle), 120 * std::sin(angle), 0});
}

// The draw screen where nothing happens.
void BM_IdleFrame(benchmark::State& state) {
    DrawScreen screen;
    TimeSteps(state, screen, Drawn(state), [&] { screen.Step(); });
}
GAME_WORK_BENCHMARK(BM_IdleFrame);

// The frame in which a finger goes down on the card and starts a stroke. Off the clock the
// finger lifts and the stroke is taken back, so every iteration starts alike.
void BM_FingerDownFrame(benchmark::State& state) {
    DrawScreen screen;
    float angle = 0;
    TimeSteps(
        state, screen, Drawn(state),
        [&] {
            screen.Queue(engine::PointerPhase::Down, OnCard(angle));
            screen.Step();
        },
        [&] {
            screen.Queue(engine::PointerPhase::Up, OnCard(angle));
            screen.Step();
            DrawCanvas::I->RemoveLastLine();
            screen.Step();
            angle += 0.7f;
        });
}
GAME_WORK_BENCHMARK(BM_FingerDownFrame);

// A frame in which a finger down on the card moves far enough to add a point: the UI's hit
// test, the canvas's ray and the point. Every hundred points, off the clock, the stroke is
// cut back to its first two.
void BM_FingerMoveFrame(benchmark::State& state) {
    DrawScreen screen;
    screen.Trace(DrawScreen::Zigzag(2));
    float angle = 0;
    int moves = 0;
    TimeSteps(
        state, screen, Drawn(state),
        [&] {
            screen.Queue(engine::PointerPhase::Move, OnCard(angle));
            screen.Step();
        },
        [&] {
            angle += 0.1f;
            if (++moves == 100) {
                DrawScreen::stroke()->SetPositionCount(2);
                moves = 0;
            }
        });
    const engine::LineRenderer* line = DrawScreen::stroke();
    state.counters["points"] = line ? line->positionCount() : 0;
}
GAME_WORK_BENCHMARK(BM_FingerMoveFrame);

// A frame in which a finger rests on the card after a 30-point stroke: nothing moved.
void BM_FingerHoldFrame(benchmark::State& state) {
    DrawScreen screen;
    screen.Trace(DrawScreen::Zigzag(30));
    TimeSteps(state, screen, Drawn(state), [&] { screen.Step(); });
}
GAME_WORK_BENCHMARK(BM_FingerHoldFrame);

// A frame of a boss fight reached as a player reaches it (a stroke on the fifth level's
// draw screen, then Fight), the player and two enemies acting in arenas wide enough that
// nobody falls: the step, and our side of drawing the world and the UI (through a device
// that does nothing; with /drawn the real frame is drawn off the clock).
void BM_FightFrame(benchmark::State& state) {
    DrawScreen screen;
    GameManager& gm = *GameManager::I;
    gm.level = 5;
    gm.InitLevel();
    screen.session().StepSeconds(1);
    screen.Trace(DrawScreen::Zigzag(60));
    screen.Queue(engine::PointerPhase::Up, DrawScreen::ScreenOf(DrawScreen::Zigzag(60).back()));
    screen.Step();
    if (!screen.Tap("BtnAttack")) {
        state.SkipWithError("no Fight button on the draw screen");
        return;
    }
    screen.session().StepSeconds(1.2);
    if (!LevelParent::I || !LevelParent::I->player) {
        state.SkipWithError("the fight did not start");
        return;
    }
    LevelParent& stage = *LevelParent::I;
    for (const auto& e : stage.enemy)
        e->arenaRadius = 1e6f;
    stage.player->arenaRadius = 1e6f;
    screen.session().StepSeconds(7);
    NullDevice ours;
    TimeSteps(state, screen, Drawn(state), [&] {
        gm.isDownBtnRight = (screen.world().time().frameCount / 90) % 2 == 0;
        screen.Step();
        app::RenderFrame(screen.world(), ours);
    });
    state.counters["creatures"] = 1 + static_cast<double>(stage.enemy.size());
    state.counters["decided"] = stage.decided() ? 1 : 0;
}
GAME_WORK_BENCHMARK(BM_FightFrame);

}  // namespace

BENCHMARK_MAIN();
