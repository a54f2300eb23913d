#include "app/autoplay_bot.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "app/reachable_controls.h"
#include "app/replay_driver.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "game/icon_outline_conf.h"
#include "ui/btn_upgrade.h"

namespace app {
namespace {

// A person looks before touching: the draw screen slides in, dialogs pop up.
constexpr double kDrawSettleSeconds = 0.8;
constexpr int kSteadyFrames = 10;
constexpr double kShopPauseSeconds = 0.4;
constexpr int kMaxBuysPerLevel = 4;
constexpr float kFingerNoise = 2;  // canvas pixels of hand shake
constexpr double kFightTapDelay = 0.5;
constexpr double kRetraceSeconds = 2;
constexpr double kFightRetapSeconds = 2;
constexpr float kStrikeGapMin = 0.3f;
constexpr float kStrikeGapMax = 0.6f;
constexpr double kDialogTapDelay = 0.6;
// A rewarded video plays for a couple of seconds and the dialog closes a second after paying.
constexpr double kVideoPatienceSeconds = 5;

constexpr const char* kUpgradeAttack = "BtnUpgradeAttack";
constexpr const char* kUpgradeSpeed = "BtnUpgradeSeed";
constexpr const char* kFight = "BtnAttack";
constexpr const char* kControls = "BtnAtk";
constexpr const char* kGet = "BtnGet";
constexpr const char* kClose = "BtnClose";

bool Shown(const engine::World& world, const std::string& name) {
    return world.FindObject(name) != nullptr;
}

bool SameFrame(const DrawFrame& a, const DrawFrame& b) {
    constexpr float kEpsilon = 0.01f;
    return std::abs(a.originX - b.originX) < kEpsilon &&
           std::abs(a.originY - b.originY) < kEpsilon && std::abs(a.scale - b.scale) < 1e-5f;
}

// The outline of the creature to draw, in the line frame; a circle when the table has none,
// so that a fight still starts.
std::vector<engine::Vec3> OutlineOf(const std::string& icon) {
    try {
        return IconOutlineConf::GetPath(icon);
    } catch (const std::out_of_range&) {
        engine::Log::Line("autoplay bot: no outline for icon \"" + icon + "\"; drawing a circle");
    }
    constexpr int kPoints = 48;
    constexpr float kRadius = 180;
    std::vector<engine::Vec3> circle;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPoints;
        circle.push_back({kRadius * std::cos(a), kRadius * std::sin(a), 0});
    }
    return circle;
}

// Told apart from the game's seed, so that the bot's sequence is not the game's own.
constexpr std::uint64_t kBotStream = 0xA0709B07ULL;

}  // namespace

AutoplayBot::AutoplayBot(int levels, std::uint64_t seed, double stuckSeconds)
    : levels_(levels), stuckSeconds_(stuckSeconds), random_(seed ^ kBotStream) {}

float AutoplayBot::Noise() {
    return random_.Range(-kFingerNoise, kFingerNoise);
}

bool AutoplayBot::stuck(const engine::World& world) const {
    return !finished() && world.time().time - levelStartedAt_ > stuckSeconds_;
}

std::string AutoplayBot::Summary() const {
    const GameManager* gm = GameManager::I.Get();
    const long long coin = gm ? std::llround(gm->coin()) : 0;
    const int level = gm ? gm->level : 0;
    return "autoplay: " + std::to_string(tally_.ended) + " levels, " + std::to_string(tally_.won) +
           " won, " + std::to_string(tally_.lost) + " lost, coin " + std::to_string(coin) +
           ", level " + std::to_string(level);
}

void AutoplayBot::Apply(engine::World& world, engine::Vec2 outputSize) {
    // Last frame's taps and key presses lift first.
    for (const engine::PointerEvent& up : pendingUps_)
        world.input().Push(up);
    pendingUps_.clear();
    for (const std::string& key : pendingKeyUps_)
        world.input().PushKey(key, false);
    pendingKeyUps_.clear();

    const GameManager* gm = GameManager::I.Get();
    if (!gm || finished())
        return;
    const double now = world.time().time;
    if (gm->gameStep != step_)
        OnStepChange(world, gm->gameStep, now);
    if (finished())
        return;
    if (step_ == GameStep::Draw)
        OnDraw(world, outputSize, now);
    else if (step_ == GameStep::Game)
        OnFight(world, now);
    else if (step_ == GameStep::End)
        OnResult(world, now);
}

void AutoplayBot::OnStepChange(engine::World& world, const std::string& step, double now) {
    if (step_ == GameStep::Game)
        ReleaseKeys(world);
    step_ = step;
    if (step == GameStep::Draw) {
        // The draw screen is back: the level before it has ended.
        if (sawEnd_)
            CountLevelEnd(now);
        BeginDrawScreen(now);
    } else if (step == GameStep::End) {
        sawEnd_ = true;
        lastResultWon_ = GameManager::I->levelRes;
        dialogSeenAt_.reset();
        dialogTappedAt_.reset();
    }
}

void AutoplayBot::CountLevelEnd(double now) {
    ++tally_.ended;
    if (lastResultWon_)
        ++tally_.won;
    else
        ++tally_.lost;
    levelStartedAt_ = now;
    sawEnd_ = false;
}

// ---- Draw screen ----

void AutoplayBot::BeginDrawScreen(double now) {
    drawStage_ = DrawStage::Settle;
    waitUntil_ = now + kDrawSettleSeconds;
    lastFrame_.reset();
    steadyFrames_ = 0;
    buys_ = 0;
    upgradeLevelsBeforeTap_ = -1;
    traceAttempts_ = 0;
}

void AutoplayBot::OnDraw(engine::World& world, engine::Vec2 outputSize, double now) {
    switch (drawStage_) {
        case DrawStage::Settle:
            if (Settled(now))
                drawStage_ = DrawStage::Shop;
            return;
        case DrawStage::Shop:
            if (!Shop(world, now)) {
                StartTrace(outputSize);
                drawStage_ = DrawStage::Trace;
            }
            return;
        case DrawStage::Trace:
            TraceStep(world, now);
            return;
        case DrawStage::Lifted:
        case DrawStage::AskedFight:
            AfterTrace(world, now);
            return;
    }
}

// The screen has stopped moving: the line frame stands still for a few frames.
bool AutoplayBot::Settled(double now) {
    const std::optional<DrawFrame> frame = DrawFrameOnCanvas();
    const bool steady = frame && lastFrame_ && SameFrame(*frame, *lastFrame_);
    steadyFrames_ = steady ? steadyFrames_ + 1 : 0;
    lastFrame_ = frame;
    return now >= waitUntil_ && steadyFrames_ >= kSteadyFrames;
}

// One upgrade tap at a time while the coins reach the price, the lower level first so that
// attack and speed take turns. False when there is nothing (more) to buy.
bool AutoplayBot::Shop(engine::World& world, double now) {
    if (now < waitUntil_)
        return true;
    const GameManager& gm = *GameManager::I;
    const float levels = gm.attackLevel + gm.speedLevel;
    if (upgradeLevelsBeforeTap_ >= 0 && levels == upgradeLevelsBeforeTap_) {
        engine::Log::Line("autoplay bot: the upgrade tap bought nothing; drawing now");
        upgradeLevelsBeforeTap_ = -1;
        buys_ = kMaxBuysPerLevel;
        return false;
    }
    const bool attack = gm.attackLevel <= gm.speedLevel;
    const float price = BtnUpgrade::PriceFor(attack ? gm.attackLevel : gm.speedLevel);
    if (buys_ >= kMaxBuysPerLevel || gm.coin() < price)
        return false;
    if (!Tap(world, attack ? kUpgradeAttack : kUpgradeSpeed))
        return false;
    ++buys_;
    upgradeLevelsBeforeTap_ = levels;
    waitUntil_ = now + kShopPauseSeconds;
    return true;
}

// The finger's way round the outline in output pixels, back to where it began.
void AutoplayBot::StartTrace(engine::Vec2 outputSize) {
    trace_.clear();
    traceCursor_ = 0;
    const std::optional<DrawFrame> frame = DrawFrameOnCanvas();
    if (!frame) {
        engine::Log::Line("autoplay bot: the draw frame is not on screen; waiting");
        drawStage_ = DrawStage::Settle;
        return;
    }
    std::vector<engine::Vec3> outline = OutlineOf(GameManager::I->icon);
    if (!outline.empty())
        outline.push_back(outline.front());
    for (const engine::Vec3& p : outline) {
        const engine::Vec2 canvas{frame->originX + p.x * frame->scale + Noise(),
                                  frame->originY - p.y * frame->scale + Noise()};
        trace_.push_back(CanvasToScreen(canvas, outputSize));
    }
}

// One pointer event a frame: down on the first point, a move to each next one, then up.
void AutoplayBot::TraceStep(engine::World& world, double now) {
    if (trace_.empty()) {
        drawStage_ = DrawStage::Settle;
        return;
    }
    engine::Input& input = world.input();
    if (traceCursor_ < trace_.size()) {
        const auto phase =
            traceCursor_ == 0 ? engine::PointerPhase::Down : engine::PointerPhase::Move;
        input.Push({phase, 0, trace_[traceCursor_++]});
        return;
    }
    input.Push({engine::PointerPhase::Up, 0, trace_.back()});
    ++traceAttempts_;
    drawStage_ = DrawStage::Lifted;
    waitUntil_ = now + kFightTapDelay;
}

// Fight once the button shows; draw again when it never does, tap again when it did nothing.
void AutoplayBot::AfterTrace(engine::World& world, double now) {
    if (now < waitUntil_)
        return;
    if (Tap(world, kFight)) {
        drawStage_ = DrawStage::AskedFight;
        waitUntil_ = now + kFightRetapSeconds;
        return;
    }
    if (now >= waitUntil_ + kRetraceSeconds) {
        engine::Log::Line("autoplay bot: no fight button after drawing (attempt " +
                          std::to_string(traceAttempts_) + "); drawing again");
        drawStage_ = DrawStage::Shop;
    }
}

// ---- Fight ----

// Walk right the whole fight and strike at a person's pace once the controls are up.
void AutoplayBot::OnFight(engine::World& world, double now) {
    if (!Shown(world, kControls))
        return;
    engine::Input& input = world.input();
    if (!rightHeld_) {
        input.PushKey("right", true);
        rightHeld_ = true;
        nextStrikeAt_ = now + random_.Range(kStrikeGapMin, kStrikeGapMax);
        return;
    }
    if (now < nextStrikeAt_)
        return;
    input.PushKey("space", true);
    pendingKeyUps_.push_back("space");
    nextStrikeAt_ = now + random_.Range(kStrikeGapMin, kStrikeGapMax);
}

void AutoplayBot::ReleaseKeys(engine::World& world) {
    if (rightHeld_)
        world.input().PushKey("right", false);
    rightHeld_ = false;
}

// ---- Result dialog ----

// A win is taken with the video and without it by turns; a loss is closed. When a video
// pays nothing the dialog stays: close it then.
void AutoplayBot::OnResult(engine::World& world, double now) {
    const bool get = Shown(world, kGet);
    const bool close = Shown(world, kClose);
    if (!get && !close) {
        dialogSeenAt_.reset();
        return;
    }
    if (!dialogSeenAt_)
        dialogSeenAt_ = now;
    if (now < *dialogSeenAt_ + kDialogTapDelay)
        return;
    if (!dialogTappedAt_) {
        lastResultWon_ = GameManager::I->levelRes;
        const bool video = lastResultWon_ && takeVideoNext_ && get;
        if (lastResultWon_)
            takeVideoNext_ = !takeVideoNext_;
        if (Tap(world, video ? kGet : kClose))
            dialogTappedAt_ = now;
        return;
    }
    if (now >= *dialogTappedAt_ + kVideoPatienceSeconds && Tap(world, kClose)) {
        engine::Log::Line("autoplay bot: the dialog is still open; closing it");
        dialogTappedAt_ = now;
    }
}

bool AutoplayBot::Tap(engine::World& world, const std::string& name) {
    const engine::SceneObject* object = FindForPress(world, name);
    const std::optional<engine::Vec2> at = object ? engine::ScreenCenterOf(*object) : std::nullopt;
    if (!at)
        return false;
    world.input().Push({engine::PointerPhase::Down, 0, *at});
    pendingUps_.push_back({engine::PointerPhase::Up, 0, *at});
    return true;
}

}  // namespace app
