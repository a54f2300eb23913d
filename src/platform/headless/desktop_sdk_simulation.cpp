/*
 * Plays the part of the native ad and payment SDK on the desktop, on a clock of its own.
 * CallStatic queues an answer with a due time, and Tick advances the clock and posts the answers
 * that have come due to the message queue. The queued answers are also the state of the simulated
 * screens: playing() reads them, and lastAnswer() reports the latest screen answer posted. Calls
 * are refused until OpenClass or OpenCurrentActivity has opened the bridge.
 */
#include "platform/headless/desktop_sdk_simulation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

// Sums of frame times drift by a few ulps; 120 frames of 1/60 s are 2 s.
constexpr double kTimeSlack = 1e-9;

// The text argument at `index`, or "" when the caller sent something else.
std::string TextArg(const std::vector<NativeArg>& args, std::size_t index) {
    if (index >= args.size())
        return "";
    if (const auto* text = std::get_if<std::string>(&args[index]))
        return *text;
    return "";
}

}  // namespace

const char* ScreenName(SimulatedScreen screen) {
    switch (screen) {
        case SimulatedScreen::Interstitial:
            return "interstitial";
        case SimulatedScreen::Video:
            return "video";
        case SimulatedScreen::Payment:
            return "payment";
    }
    return "screen";
}

DesktopSdkSimulation::DesktopSdkSimulation(NativeMessageQueue& messages, bool answerSuccess)
    : messages_(messages), answerSuccess_(answerSuccess) {}

// A failed look-up also closes what was open before, so later calls are refused until another
// opening succeeds.
bool DesktopSdkSimulation::OpenClass(const std::string& className) {
    // Like the JNI class look-up: only the SDK's own class exists.
    open_ = className == kSdkClass;
    return open_;
}

bool DesktopSdkSimulation::OpenCurrentActivity() {
    open_ = true;
    return true;
}

bool DesktopSdkSimulation::CallStatic(const std::string& method,
                                      const std::vector<NativeArg>& args) {
    if (!open_)
        return false;
    // The outcome chosen at construction applies to video and payment only; the config answer is
    // always "success", and the interstitial hands back its first argument.
    const std::string result = answerSuccess_ ? "success" : "fail";
    // Only these three need the screen to be free; FetchConfig goes through while one plays.
    const bool screen =
        method == "ShowInterstitial" || method == "ShowVideo" || method == "ShowPay";
    // One screen covers the game at a time, as on a phone: the one playing keeps its answer.
    if (const auto play = playing(); screen && play) {
        Log::Line("[desktop sdk] " + method + " refused: the " + ScreenName(play->screen) +
                  " still plays");
        return false;
    }
    if (method == "FetchConfig") {
        // Carries no screen, so it neither blocks a later screen nor shows up in lastAnswer().
        AnswerLater({now_ + kConfigDelaySeconds, "AfterFetchConfig", "success", {}, {}});
    } else if (method == "ShowInterstitial") {
        Log::Line("[desktop sdk] interstitial plays for 2 s");
        AnswerLater({now_ + kPlaySeconds, "AfterPlayInterstitial", TextArg(args, 0),
                     SimulatedScreen::Interstitial, "closed"});
    } else if (method == "ShowVideo") {
        Log::Line("[desktop sdk] video plays for 2 s");
        AnswerLater(
            {now_ + kPlaySeconds, "AfterPlayVideo", result, SimulatedScreen::Video, result});
    } else if (method == "ShowPay") {
        Log::Line("[desktop sdk] payment screen shows for 2 s");
        // Outcome and second argument travel in one string: a second argument of "7" gives
        // "success&7" or "fail&7".
        AnswerLater({now_ + kPlaySeconds, "AfterPay", result + "&" + TextArg(args, 1),
                     SimulatedScreen::Payment, result});
    }
    // True means the call was taken, not that it succeeded: the outcome arrives later by message.
    // A method without a branch above is taken too, but gets no answer.
    return true;
}

std::optional<std::string> DesktopSdkSimulation::CallStaticString(
    const std::string& method, const std::vector<NativeArg>& args) {
    // No value means the call itself failed, which differs from the empty string given for an
    // unknown key.
    if (!open_)
        return std::nullopt;
    if (method != "GetOnlineValue")
        return std::nullopt;
    const std::string key = TextArg(args, 0);
    if (key == "Ad_Start")
        return "2";
    if (key == "Log_Show")
        return "0";
    return "";
}

bool DesktopSdkSimulation::CallStaticBool(const std::string& method,
                                          const std::vector<NativeArg>&) {
    return open_ && method == "isVideoLoaded";
}

void DesktopSdkSimulation::Tick(double realDeltaSeconds) {
    // Written as a negation so that NaN is turned away too; once added, NaN or infinity would stay
    // in the clock and spoil every later due time.
    if (!(realDeltaSeconds > 0) || !std::isfinite(realDeltaSeconds))
        return;
    now_ += realDeltaSeconds;
    // Answers that fall due in the same tick go out in the order they were asked for.
    const auto due =
        std::stable_partition(pending_.begin(), pending_.end(),
                              [&](const PendingAnswer& a) { return a.due <= now_ + kTimeSlack; });
    std::vector<PendingAnswer> ready(std::make_move_iterator(pending_.begin()),
                                     std::make_move_iterator(due));
    // The due answers leave the queue before the first is posted, so playing() no longer counts
    // their screens as showing.
    pending_.erase(pending_.begin(), due);
    // Due time decides, and the order of asking only settles ties: within one tick of 3 s, an
    // answer due at 1 s goes out before one due at 2 s that was asked for earlier.
    std::stable_sort(ready.begin(), ready.end(),
                     [](const PendingAnswer& a, const PendingAnswer& b) { return a.due < b.due; });
    for (auto& answer : ready) {
        // Stamped with the clock after the tick, not with the due time, so the age in lastAnswer()
        // counts from the posting.
        if (answer.screen)
            lastAnswer_ = GivenAnswer{*answer.screen, answer.result, now_};
        messages_.Post(kAnswerObject, std::move(answer.method), std::move(answer.argument));
    }
}

std::optional<SimulatedPlay> DesktopSdkSimulation::playing() const {
    // The pending screen answer due soonest stands for the screen now showing; answers without a
    // screen are passed over.
    const PendingAnswer* next = nullptr;
    for (const PendingAnswer& a : pending_) {
        if (a.screen && (!next || a.due < next->due))
            next = &a;
    }
    if (!next)
        return std::nullopt;
    return SimulatedPlay{*next->screen, std::max(0.0, next->due - now_)};
}

std::optional<SimulatedAnswer> DesktopSdkSimulation::lastAnswer() const {
    if (!lastAnswer_)
        return std::nullopt;
    return SimulatedAnswer{lastAnswer_->screen, lastAnswer_->result, now_ - lastAnswer_->at};
}

void DesktopSdkSimulation::AnswerLater(PendingAnswer answer) {
    pending_.push_back(std::move(answer));
}

}  // namespace engine
