#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/draw_frame.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/vec.h"

namespace engine {
class World;
}

namespace app {

// Levels the bot has seen to their end.
struct AutoplayTally {
    int ended = 0;
    int won = 0;
    int lost = 0;
};

// Plays the game as a person would, through the same input a person gives: it looks at the
// game state and the screen, and answers with pointer and key events only. Per level it buys
// what upgrades it can afford, traces the creature's outline, fights by walking right and
// striking, and takes the result dialog. Its hand shake and pace come from a random source of
// its own, seeded from the run's seed: what the bot draws never shifts the game's draws.
class AutoplayBot {
  public:
    // A level that has not ended after this many game seconds means the game is stuck.
    static constexpr double kStuckSeconds = 300;

    // `seed` is the run's (the game's) seed; the bot's own sequence is derived from it.
    explicit AutoplayBot(int levels, std::uint64_t seed = 1, double stuckSeconds = kStuckSeconds);

    // Pushes this frame's input; call from the world's input poller.
    void Apply(engine::World& world, engine::Vec2 outputSize);

    bool finished() const { return tally_.ended >= levels_; }
    // True once no level has ended for `stuckSeconds` of game time.
    bool stuck(const engine::World& world) const;
    double stuckSeconds() const { return stuckSeconds_; }
    const AutoplayTally& tally() const { return tally_; }
    // "autoplay: N levels, W won, L lost, coin C, level V" (coin and level from the game state).
    std::string Summary() const;

  private:
    // Where the bot stands on the draw screen.
    enum class DrawStage { Settle, Shop, Trace, Lifted, AskedFight };

    void OnStepChange(engine::World& world, const std::string& step, double now);
    void CountLevelEnd(double now);
    void BeginDrawScreen(double now);
    void OnDraw(engine::World& world, engine::Vec2 outputSize, double now);
    bool Settled(double now);
    bool Shop(engine::World& world, double now);
    void StartTrace(engine::Vec2 outputSize);
    void TraceStep(engine::World& world, double now);
    void AfterTrace(engine::World& world, double now);
    void OnFight(engine::World& world, double now);
    void OnResult(engine::World& world, double now);
    void ReleaseKeys(engine::World& world);
    // Down now, up at the start of the next frame, at the centre of a shown object.
    bool Tap(engine::World& world, const std::string& name);
    float Noise();

    int levels_;
    double stuckSeconds_;
    AutoplayTally tally_;
    engine::RandomSource random_;
    std::string step_;
    double levelStartedAt_ = 0;
    bool sawEnd_ = false;
    bool lastResultWon_ = false;
    std::vector<engine::PointerEvent> pendingUps_;
    std::vector<std::string> pendingKeyUps_;

    // Draw screen.
    DrawStage drawStage_ = DrawStage::Settle;
    double waitUntil_ = 0;
    std::optional<DrawFrame> lastFrame_;
    int steadyFrames_ = 0;
    int buys_ = 0;
    float upgradeLevelsBeforeTap_ = -1;
    std::vector<engine::Vec2> trace_;
    std::size_t traceCursor_ = 0;
    int traceAttempts_ = 0;

    // Fight.
    bool rightHeld_ = false;
    double nextStrikeAt_ = 0;

    // Result dialog.
    std::optional<double> dialogSeenAt_;
    std::optional<double> dialogTappedAt_;
    bool takeVideoNext_ = true;
};

}  // namespace app
