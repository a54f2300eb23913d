#include "app/headless_runner.h"

#include "app/autoplay_bot.h"
#include "app/offscreen_runner.h"
#include "app/replay_driver.h"
#include "app/state_dump.h"
#include "engine/data_folder.h"
#include "engine/frame_stepper.h"
#include "engine/log.h"
#include "engine/quit_signals.h"
#include "engine/random.h"
#include "engine/render_device.h"
#include "engine/world.h"
#include "game/game_manager.h"

namespace app {
namespace {

// Without a renderer the output is the reference canvas itself.
engine::Vec2 OutputSize(const engine::World& world) {
    const engine::RenderDevice* device = world.services().renderer;
    return device ? device->outputSize()
                  : engine::Vec2{engine::kReplayCanvasWidth, engine::kReplayCanvasHeight};
}

// Presents frames as a display of `hz` would (frame k at k / hz seconds) with the world's
// fixed steps in between, as the windowed runners do; the run's last step is drawn as its
// last frame.
void StepAtDisplayRate(engine::World& world, const Options& o, int hz, OffscreenCapture* capture) {
    const engine::TimeState& time = world.time();
    const double end = time.time + o.seconds.value_or(kDefaultHeadlessSeconds) - 1e-9;
    // Whether the run has ended `ahead` steps from now.
    const auto ended = [&](int ahead) {
        if (o.frames)
            return time.frameCount + static_cast<std::uint64_t>(ahead) >=
                   static_cast<std::uint64_t>(*o.frames);
        return time.time + ahead * GameSession::kFrameSeconds * time.timeScale >= end;
    };
    engine::FrameStepper stepper;
    for (std::uint64_t frame = 0; !ended(0) && !engine::QuitSignals::Requested(); ++frame) {
        const int due = stepper.StepsDue(static_cast<double>(frame) / hz, time.targetFrameRate);
        for (int i = 0; i < due && !ended(0); ++i) {
            const bool last = ended(1);
            if (last && capture)
                capture->MarkNextFrameLast();
            world.Step(GameSession::kFrameSeconds, last || i + 1 == due);
        }
    }
}

// Steps to the end of the run; the capture learns which frame is the last one.
void StepRun(GameSession& session, const Options& o, OffscreenCapture* capture) {
    if (o.displayHz) {
        StepAtDisplayRate(session.world(), o, *o.displayHz, capture);
        return;
    }
    std::function<void()> beforeLast;
    if (capture)
        beforeLast = [capture] { capture->MarkNextFrameLast(); };
    if (o.frames)
        session.StepFrames(*o.frames, beforeLast);
    else
        session.StepSeconds(o.seconds.value_or(kDefaultHeadlessSeconds), beforeLast);
}

// Steps until the bot has played its levels, or stops with a log line when the game is stuck.
// The final frame is known only once the bot is done: one more frame is drawn as the last.
bool StepAutoplay(GameSession& session, const AutoplayBot& bot, OffscreenCapture* capture) {
    engine::World& world = session.world();
    while (!bot.finished() && !bot.stuck(world) && !engine::QuitSignals::Requested())
        session.StepFrames(1);
    if (capture) {
        capture->MarkNextFrameLast();
        session.StepFrames(1);
    }
    engine::Log::Line("ran " + std::to_string(world.time().frameCount) + " frames (" +
                      std::to_string(static_cast<long long>(world.time().time)) + " game seconds)");
    if (bot.finished() || engine::QuitSignals::Requested())
        return true;
    const GameManager* gm = GameManager::I.Get();
    engine::Log::Error("autoplay stopped: no level ended in " +
                       std::to_string(static_cast<int>(bot.stuckSeconds())) +
                       " game seconds (level " + std::to_string(gm ? gm->level : 0) + ", step " +
                       (gm ? gm->gameStep : std::string("none")) + ")");
    return false;
}

}  // namespace

SessionConfig SessionConfigFor(const Options& o) {
    const auto folder = engine::OpenDataFolder(o.dataDir);
    if (!folder)
        engine::Log::Warning("running with preferences in memory: nothing will be saved");
    SessionConfig c;
    c.dataDir = folder ? folder->string() : std::string();
    c.platform = o.platform;
    c.sdkAnswerSuccess = o.sdkAnswerSuccess;
    c.testFeatures = o.testFeatures;
    c.seed = o.seed;
    c.language = o.language;
    return c;
}

ReplayLoad LoadReplay(const Options& o) {
    ReplayLoad r;
    if (o.replay.empty())
        return r;
    r.events = engine::ParseReplayFile(o.replay);
    r.failed = !r.events;
    return r;
}

int RunHeadless(const Options& o) {
    const engine::QuitSignals quitSignals;
    ReplayLoad replay = LoadReplay(o);
    if (replay.failed)
        return 1;
    std::unique_ptr<OffscreenCapture> capture;
    if (o.wantsScreenshots()) {
        capture =
            OffscreenCapture::Create(ShotPlan{o.screenshot, o.screenshotEvery, o.screenshotDir,
                                              o.screenshotWidth, o.screenshotHeight});
        if (!capture)
            return 1;
    }
    GameSession session(SessionConfigFor(o), capture ? capture->backends() : PlatformBackends{});
    engine::World& world = session.world();
    if (capture)
        capture->Attach(world);
    std::unique_ptr<ReplayDriver> driver;
    if (replay.events) {
        driver = std::make_unique<ReplayDriver>(std::move(*replay.events));
        world.SetInputPoller([&world, &driver] { driver->Apply(world, OutputSize(world)); });
    }
    std::unique_ptr<AutoplayBot> bot;
    if (o.autoplay > 0) {
        // The session has seeded the game: the bot derives its own sequence from the same seed.
        bot = std::make_unique<AutoplayBot>(o.autoplay, engine::Random::seed());
        world.SetInputPoller([&world, &bot] { bot->Apply(world, OutputSize(world)); });
    }
    session.Boot();
    int code = 0;
    if (bot) {
        if (!StepAutoplay(session, *bot, capture.get()))
            code = 1;
        engine::Log::Line(bot->Summary());
    } else {
        StepRun(session, o, capture.get());
    }
    engine::QuitSignals::Report();
    session.Quit();
    if (driver && !driver->finished())
        engine::Log::Warning("replay: the run ended before the replay did");
    if (capture && !capture->ok())
        code = 1;
    if (capture && !o.screenshot.empty()) {
        if (capture->finalWritten()) {
            engine::Log::Line("screenshot written to " + o.screenshot);
        } else {
            engine::Log::Error("no screenshot written to " + o.screenshot);
            code = 1;
        }
    }
    if (!o.dumpState.empty() && !WriteStateDump(o.dumpState))
        code = 1;
    return code;
}

}  // namespace app
