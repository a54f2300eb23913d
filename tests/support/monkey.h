#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_session.h"
#include "app/replay_driver.h"
#include "drawing/draw_frame.h"
#include "engine/input_replay.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"
#include "framework/dialog_manager.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "support/monkey_random.h"
#include "support/monkey_replay.h"

// The numbers a run ends on, as text: equal texts, equal games.
inline std::string MonkeyStateText(float coin, int level, const std::string& step, float attack,
                                   float speed) {
    return "coin " + ExactNumber(coin) + ", level " + std::to_string(level) + ", step " + step +
           ", attack " + ExactNumber(attack) + ", speed " + ExactNumber(speed);
}
inline std::string MonkeyStateText() {
    const GameManager* gm = GameManager::I.Get();
    return gm ? MonkeyStateText(gm->coin(), gm->level, gm->gameStep, gm->attackLevel,
                                gm->speedLevel)
              : "no game state";
}

// One way the game can be started: the platform, how the desktop SDK answers, the test switch.
struct MonkeyCombo {
    std::string platform = "GooglePlay";
    bool sdkAnswerSuccess = true;
    bool testFeatures = false;

    // "HMS_fail_switch": a test name.
    std::string Name() const {
        return platform + (sdkAnswerSuccess ? "_success" : "_fail") +
               (testFeatures ? "_switch" : "");
    }
    // The same start on the game's command line.
    std::string Arguments() const {
        return "--platform " + platform + " --sdk-answer " +
               (sdkAnswerSuccess ? "success" : "fail") + (testFeatures ? " --test-features" : "");
    }
};

// Every platform with both SDK answers, with and without the test switch.
inline std::vector<MonkeyCombo> AllMonkeyCombos() {
    std::vector<MonkeyCombo> combos;
    for (const char* platform : {"NoAD", "GooglePlay", "AppStore", "HMS"}) {
        for (const bool success : {true, false}) {
            for (const bool testSwitch : {false, true})
                combos.push_back({platform, success, testSwitch});
        }
    }
    return combos;
}

struct MonkeyPlan {
    MonkeyCombo combo;
    std::uint64_t seed = 1;  // the monkey's and the game's
    long events = 1000;
    std::filesystem::path replay;  // the events sent, as a replay file
    // Only events a replay file can carry today: points on the canvas and one-word keys
    // (no "ac back"), so the file alone reproduces the run.
    bool replayable = false;
    bool keepReplay = false;  // also when nothing was found (a run that fails keeps it always)
    bool keepLog = false;     // every log line into the report
    // Called once the session is made, before it boots (a test plants a fault with it).
    std::function<void(engine::World&)> beforeBoot;
};

struct MonkeyReport {
    std::string failure;  // empty: nothing found
    long events = 0;
    long frames = 0;
    double gameSeconds = 0;
    long parsedLines = 0;
    int levelsEnded = 0;
    std::set<std::string> steps;
    std::set<std::string> tapped;
    std::vector<std::string> lastLogLines;  // the game's last words before a failure
    std::vector<std::string> log;           // with keepLog: all of them
    std::string endState;                   // MonkeyStateText before the game closes

    std::string Summary() const {
        std::string s = std::to_string(events) + " events over " + std::to_string(frames) +
                        " frames (" + std::to_string(std::lround(gameSeconds)) +
                        " game seconds), " + std::to_string(parsedLines) +
                        " replay lines parsed, " + std::to_string(levelsEnded) +
                        " levels ended; steps";
        for (const std::string& step : steps)
            s += " " + step;
        s += "; " + std::to_string(tapped.size()) + " controls tapped:";
        for (const std::string& name : tapped)
            s += " " + name;
        return s;
    }
};

// Plays the whole game headless with random input, seeded: pointer storms of up to three
// fingers anywhere (outside the window too), taps on whichever named controls are shown
// (found afresh each time, so a new dialog needs no list), keys, and replay text from the
// good to the broken, fed to the replay parser and, where accepted, to the game. Between
// storms it sometimes plays along (traces a loop and fights, walks right and strikes) so that
// every screen comes round. Every event sent goes to a replay file as it is sent. It stops at
// the first fault: a frame that throws, a component call that threw (the world logs
// "error in ..."), or a game state out of bounds.
class Monkey {
  public:
    static constexpr int kFingers = 3;

    explicit Monkey(MonkeyPlan plan) : plan_(std::move(plan)), rng_(plan_.seed) {}

    MonkeyReport Run() {
        ReplayRecorder recorder(plan_.replay, Header());
        recorder_ = &recorder;
        {
            const SinkGuard sink([this](std::string_view line) { Watch(line); });
            app::SessionConfig config;
            config.memoryPreferences = true;
            config.platform = plan_.combo.platform;
            config.sdkAnswerSuccess = plan_.combo.sdkAnswerSuccess;
            config.testFeatures = plan_.combo.testFeatures;
            config.seed = plan_.seed;
            app::GameSession session(config);
            engine::World& world = session.world();
            world.SetInputPoller([this, &world] { Frame(world); });
            if (plan_.beforeBoot)
                plan_.beforeBoot(world);
            session.Boot();
            while (report_.events < plan_.events && report_.failure.empty()) {
                StepGuarded(session);
                recorder.EndFrame();
                Check(world);
            }
            report_.endState = MonkeyStateText();
            if (report_.failure.empty())
                session.Quit();
            report_.frames = static_cast<long>(world.time().frameCount);
            report_.gameSeconds = world.time().time;
        }
        Finish(recorder);
        recorder_ = nullptr;
        return report_;
    }

  private:
    enum class Phase { Storm, Calm, Guide };
    // The monkey hears the game's log while it lives; the game is gone before it goes.
    class SinkGuard {
      public:
        explicit SinkGuard(engine::Log::Sink sink)
            : previous_(engine::Log::SetSink(std::move(sink))) {}
        ~SinkGuard() { engine::Log::SetSink(std::move(previous_)); }
        SinkGuard(const SinkGuard&) = delete;
        SinkGuard& operator=(const SinkGuard&) = delete;

      private:
        engine::Log::Sink previous_;
    };
    struct Finger {
        bool down = false;
        float x = 0;
        float y = 0;
    };

    std::vector<std::string> Header() const {
        return {
            "inkbrawl monkey, seed " + std::to_string(plan_.seed) + ", " + plan_.combo.Arguments(),
            "run: inkbrawl --headless --seed " + std::to_string(plan_.seed) + " " +
                plan_.combo.Arguments() + " --data-dir EMPTY_DIR --replay THIS_FILE " +
                "--frames N (N at the end of this file; after a crash, --seconds just past the "
                "time of the last line)"};
    }

    void StepGuarded(app::GameSession& session) {
        try {
            session.StepFrames(1);
        } catch (const std::exception& e) {
            Fail(std::string("a frame threw: ") + e.what());
        }
    }

    void Finish(ReplayRecorder& recorder) {
        recorder.Comment("ran " + std::to_string(report_.frames) + " frames: --frames " +
                         std::to_string(report_.frames));
        if (!report_.failure.empty()) {
            recorder.Comment("failed: " + report_.failure);
            recorder.EndFrame();
            return;
        }
        if (plan_.keepReplay)
            recorder.EndFrame();
        else
            recorder.Discard();
    }

    void Fail(const std::string& why) {
        if (!report_.failure.empty())
            return;
        const engine::World* world =
            engine::World::HasCurrent() ? &engine::World::Current() : nullptr;
        report_.failure = why + " (frame " + std::to_string(world ? world->time().frameCount : 0) +
                          ", event " + std::to_string(report_.events) + ")";
        report_.lastLogLines.assign(recentLines_.begin(), recentLines_.end());
    }

    // ---- watching ----

    void Watch(std::string_view line) {
        if (plan_.keepLog)
            report_.log.emplace_back(line);
        recentLines_.emplace_back(line);
        if (recentLines_.size() > 30)
            recentLines_.pop_front();
        if (line.starts_with("replay monkey:"))
            ++parserComplaints_;
        if (line.starts_with("error in "))
            Fail("a component call threw: " + std::string(line));
        if (line.starts_with("level won") || line.starts_with("level lost"))
            ++report_.levelsEnded;
    }

    void Check(engine::World& world) {
        const GameManager* gm = GameManager::I.Get();
        if (!gm) {
            // The game state is made in the first frame and kept for the whole run.
            if (world.time().frameCount > 2)
                Fail("the game state is gone");
            return;
        }
        report_.steps.insert(gm->gameStep);
        const float coin = gm->coin();
        if (!std::isfinite(coin) || coin < 0)
            Fail("coin out of bounds: " + ExactNumber(coin));
        if (gm->level < 1)
            Fail("level out of bounds: " + std::to_string(gm->level));
        static const std::set<std::string> steps = {GameStep::Load, GameStep::Draw, GameStep::Game,
                                                    GameStep::End};
        if (!steps.contains(gm->gameStep))
            Fail("unknown game step \"" + gm->gameStep + "\"");
    }

    // ---- sending ----

    // Called as the world's input poller: this frame's events.
    void Frame(engine::World& world) {
        now_ = world.time().time;
        // A tap by name lifts by itself in the next frame, as in a replay.
        for (const engine::PointerEvent& up : tapUps_)
            world.input().Push(up);
        tapUps_.clear();
        std::vector<engine::ReplayEvent> queued;
        queued.swap(queued_);
        for (engine::ReplayEvent& e : queued)
            Send(world, std::move(e));
        if (--phaseFrames_ <= 0)
            NextPhase();
        switch (phase_) {
            case Phase::Storm:
                for (std::size_t n = rng_.Below(4); n > 0; --n)
                    RandomEvent(world);
                break;
            case Phase::Calm:
                if (rng_.Chance(0.03))
                    RandomEvent(world);
                break;
            case Phase::Guide:
                Guide(world);
                break;
        }
    }

    void NextPhase() {
        const double r = rng_.Unit();
        phase_ = r < 0.45 ? Phase::Storm : (r < 0.6 ? Phase::Calm : Phase::Guide);
        phaseFrames_ = rng_.Between(30, phase_ == Phase::Guide ? 600 : 180);
        // A loop cut short by the storm is not taken up again.
        trace_.clear();
        traceSent_ = 0;
    }

    void Send(engine::World& world, engine::ReplayEvent e) {
        e.time = now_;
        ++report_.events;
        engine::Input& input = world.input();
        switch (e.kind) {
            case engine::ReplayKind::Down:
            case engine::ReplayKind::Move:
            case engine::ReplayKind::Up: {
                const auto phase = e.kind == engine::ReplayKind::Down   ? engine::PointerPhase::Down
                                   : e.kind == engine::ReplayKind::Move ? engine::PointerPhase::Move
                                                                        : engine::PointerPhase::Up;
                input.Push({phase, e.finger, app::CanvasToScreen({e.x, e.y}, Canvas())});
                if (e.finger >= 0 && e.finger < kFingers) {
                    Finger& f = fingers_[static_cast<std::size_t>(e.finger)];
                    f = {e.kind != engine::ReplayKind::Up, e.x, e.y};
                }
                break;
            }
            case engine::ReplayKind::Tap:
                // As the replay driver taps: down on the centre now, up in the next frame.
                if (const auto at = app::LocateOnScreen(world, e.objectName)) {
                    input.Push({engine::PointerPhase::Down, 0, *at});
                    tapUps_.push_back({engine::PointerPhase::Up, 0, *at});
                    fingers_[0].down = false;
                }
                break;
            case engine::ReplayKind::Key:
                input.PushKey(e.keyName, e.keyDown);
                if (e.keyDown)
                    heldKeys_.insert(e.keyName);
                else
                    heldKeys_.erase(e.keyName);
                break;
        }
        recorder_->Add(e);
    }

    // Headless without a renderer, the output is the reference canvas itself.
    static engine::Vec2 Canvas() {
        return {engine::kReplayCanvasWidth, engine::kReplayCanvasHeight};
    }

    static engine::ReplayEvent Pointer(engine::ReplayKind kind, int finger, float x, float y) {
        engine::ReplayEvent e;
        e.kind = kind;
        e.finger = finger;
        e.x = x;
        e.y = y;
        return e;
    }
    static engine::ReplayEvent Key(std::string name, bool down) {
        engine::ReplayEvent e;
        e.kind = engine::ReplayKind::Key;
        e.keyName = std::move(name);
        e.keyDown = down;
        return e;
    }

    void RandomEvent(engine::World& world) {
        const double r = rng_.Unit();
        if (r < 0.45)
            RandomPointer(world);
        else if (r < 0.67)
            TapSomeControl(world);
        else if (r < 0.9)
            RandomKey(world);
        else
            FeedReplayText(world);
    }

    // Whole canvas pixels; now and then off the window by up to 300 pixels.
    engine::Vec2 RandomPoint() {
        const bool outside = !plan_.replayable && rng_.Chance(0.12);
        const float margin = outside ? 300.0f : 0.0f;
        return {std::round(rng_.Range(-margin, engine::kReplayCanvasWidth + margin)),
                std::round(rng_.Range(-margin, engine::kReplayCanvasHeight + margin))};
    }

    void RandomPointer(engine::World& world) {
        const int finger = static_cast<int>(rng_.Below(kFingers));
        const Finger& f = fingers_[static_cast<std::size_t>(finger)];
        // Now and then an event a real pointer would not send: a move or lift of a finger
        // that is up, a second press of one that is down.
        const bool odd = rng_.Chance(0.05);
        engine::Vec2 at = RandomPoint();
        engine::ReplayKind kind = engine::ReplayKind::Down;
        if (f.down != odd) {
            kind = rng_.Chance(0.8) ? engine::ReplayKind::Move : engine::ReplayKind::Up;
            if (rng_.Chance(0.8)) {
                // Mostly a stroke: a short step from where the finger is.
                at = {std::round(f.x + rng_.Range(-40, 40)), std::round(f.y + rng_.Range(-40, 40))};
                if (plan_.replayable)
                    at = OnCanvas(at);
            }
        } else if (odd) {
            kind = rng_.Chance(0.5) ? engine::ReplayKind::Move : engine::ReplayKind::Up;
        }
        Send(world, Pointer(kind, finger, at.x, at.y));
    }

    static engine::Vec2 OnCanvas(engine::Vec2 p) {
        return {std::clamp(p.x, 0.0f, engine::kReplayCanvasWidth),
                std::clamp(p.y, 0.0f, engine::kReplayCanvasHeight)};
    }

    // Every shown object with a name that takes pointer presses or clicks.
    static void CollectControls(engine::SceneObject& o, std::vector<engine::SceneObject*>& out) {
        if (!o.activeSelf())
            return;
        if (!o.name().empty() && TakesPresses(o) && engine::ScreenCenterOf(o))
            out.push_back(&o);
        for (int i = 0; i < o.childCount(); ++i)
            CollectControls(o.GetChild(i), out);
    }
    static bool TakesPresses(const engine::SceneObject& o) {
        for (const auto& c : o.components()) {
            if (dynamic_cast<const engine::PointerClickHandler*>(c.get()) ||
                dynamic_cast<const engine::PointerDownHandler*>(c.get()))
                return true;
        }
        return false;
    }

    void TapSomeControl(engine::World& world) {
        std::vector<engine::SceneObject*> controls;
        for (const auto& root : world.roots())
            CollectControls(*root, controls);
        if (!controls.empty())
            TapControl(world, *controls[rng_.Below(controls.size())]);
    }

    // By name when the name finds this object, as a replay line would; otherwise down and up
    // on its centre.
    void TapControl(engine::World& world, engine::SceneObject& control) {
        report_.tapped.insert(control.name());
        engine::ReplayEvent e;
        if (world.FindObject(control.name()) == &control) {
            e.kind = engine::ReplayKind::Tap;
            e.objectName = control.name();
            Send(world, std::move(e));
            return;
        }
        const engine::Vec2 at = *engine::ScreenCenterOf(control);
        const bool onCanvas = OnCanvas(at).x == at.x && OnCanvas(at).y == at.y;
        if (plan_.replayable && !onCanvas)
            return;
        Send(world, Pointer(engine::ReplayKind::Down, 0, at.x, at.y));
        queued_.push_back(Pointer(engine::ReplayKind::Up, 0, at.x, at.y));
    }

    void RandomKey(engine::World& world) {
        // "ac back" is the back key of a phone.
        std::vector<std::string> names = {"left", "right", "a", "d", "space", "escape", "ac back"};
        std::string name = rng_.Pick(names);
        if (rng_.Chance(0.1))
            name = RandomKeyName();
        const bool held = heldKeys_.contains(name);
        // Mostly a press of a key that is up or a release of one that is down.
        const bool down = rng_.Chance(0.1) ? rng_.Chance(0.5) : !held;
        Send(world, Key(name, down));
    }

    std::string RandomKeyName() {
        static const std::vector<std::string> pieces = {"f", "1",    "_",   "up",     "ctrl", "键",
                                                        "é", "\xff", "tab", "return", "x"};
        std::string name;
        for (std::size_t n = 1 + rng_.Below(3); n > 0; --n)
            name += rng_.Pick(pieces);
        return name;
    }

    // Replay text through the parser; what it accepts is played now. Checks the parser's
    // promises: a line that means something is an event or one log line, and an accepted
    // event is one the format allows.
    void FeedReplayText(engine::World& world) {
        std::string text = MonkeyReplayText(rng_);
        if (rng_.Chance(0.1))
            text += "\n" + MonkeyReplayText(rng_);
        ++report_.events;
        ++report_.parsedLines;
        const long complaintsBefore = parserComplaints_;
        const std::vector<engine::ReplayEvent> events = engine::ParseReplay(text, "monkey");
        const long complaints = parserComplaints_ - complaintsBefore;
        const int meaningful = MeaningfulReplayLines(text);
        if (static_cast<long>(events.size()) + complaints != meaningful) {
            Fail("the replay parser answered " + std::to_string(meaningful) + " lines with " +
                 std::to_string(events.size()) + " events and " + std::to_string(complaints) +
                 " log lines: \"" + engine::Log::Printable(text) + "\"");
            return;
        }
        for (const engine::ReplayEvent& e : events) {
            const std::string fault = ParsedEventFault(e);
            if (!fault.empty()) {
                Fail("the replay parser accepted a bad event (" + fault + ") from \"" +
                     engine::Log::Printable(text) + "\"");
                return;
            }
            Send(world, e);
        }
    }

    // ---- playing along ----

    void Guide(engine::World& world) {
        const GameManager* gm = GameManager::I.Get();
        if (!gm)
            return;
        ++guideFrames_;
        if (gm->gameStep == GameStep::Draw)
            GuideDraw(world);
        else if (gm->gameStep == GameStep::Game)
            GuideFight(world);
        else if (guideFrames_ % 40 == 0)
            TapSomeControl(world);
    }

    // A loop round the middle of the line frame, then the fight button; a dialog in the way
    // is sent off with escape.
    void GuideDraw(engine::World& world) {
        if (traceSent_ < trace_.size()) {
            const engine::Vec2 p = trace_[traceSent_];
            const auto kind = traceSent_ == 0 ? engine::ReplayKind::Down : engine::ReplayKind::Move;
            Send(world, Pointer(kind, 0, p.x, p.y));
            if (++traceSent_ == trace_.size())
                queued_.push_back(Pointer(engine::ReplayKind::Up, 0, p.x, p.y));
            return;
        }
        if (guideWait_ > 0) {
            --guideWait_;
            return;
        }
        guideWait_ = 40;
        if (DialogManager::I && DialogManager::I->IsOpen()) {
            Send(world, Key("escape", true));
            queued_.push_back(Key("escape", false));
            return;
        }
        if (world.FindObject("BtnAttack")) {
            engine::ReplayEvent e;
            e.kind = engine::ReplayKind::Tap;
            e.objectName = "BtnAttack";
            report_.tapped.insert(e.objectName);
            Send(world, std::move(e));
            return;
        }
        StartTrace();
    }

    void StartTrace() {
        const std::optional<DrawFrame> frame = DrawFrameOnCanvas();
        const engine::Vec2 centre =
            frame ? engine::Vec2{frame->originX, frame->originY} : engine::Vec2{375, 600};
        const float radius = rng_.Range(60, 200);
        const int points = rng_.Between(16, 40);
        trace_.clear();
        for (int i = 0; i <= points; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
            trace_.push_back(OnCanvas({std::round(centre.x + radius * std::cos(a)),
                                       std::round(centre.y + radius * std::sin(a))}));
        }
        traceSent_ = 0;
    }

    void GuideFight(engine::World& world) {
        if (!heldKeys_.contains("right")) {
            Send(world, Key("right", true));
            return;
        }
        if (guideFrames_ % 20 == 0) {
            Send(world, Key("space", true));
            queued_.push_back(Key("space", false));
        }
    }

    MonkeyPlan plan_;
    MonkeyRandom rng_;
    MonkeyReport report_;
    ReplayRecorder* recorder_ = nullptr;
    double now_ = 0;
    Phase phase_ = Phase::Calm;
    int phaseFrames_ = 0;
    int guideFrames_ = 0;
    std::array<Finger, kFingers> fingers_{};
    std::set<std::string> heldKeys_;
    std::vector<engine::PointerEvent> tapUps_;
    std::vector<engine::ReplayEvent> queued_;  // sent at the start of the next frame
    std::vector<engine::Vec2> trace_;
    std::size_t traceSent_ = 0;
    int guideWait_ = 0;
    long parserComplaints_ = 0;
    std::deque<std::string> recentLines_;
};
