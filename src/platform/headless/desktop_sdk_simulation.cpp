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

DesktopSdkSimulation::DesktopSdkSimulation(NativeMessageQueue& messages, bool answerSuccess)
    : messages_(messages), answerSuccess_(answerSuccess) {}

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
    const std::string result = answerSuccess_ ? "success" : "fail";
    if (method == "FetchConfig") {
        AnswerLater(kConfigDelaySeconds, "AfterFetchConfig", "success");
    } else if (method == "ShowInterstitial") {
        Log::Line("[desktop sdk] interstitial plays for 2 s");
        AnswerLater(kPlaySeconds, "AfterPlayInterstitial", TextArg(args, 0));
    } else if (method == "ShowVideo") {
        Log::Line("[desktop sdk] video plays for 2 s");
        AnswerLater(kPlaySeconds, "AfterPlayVideo", result);
    } else if (method == "ShowPay") {
        Log::Line("[desktop sdk] payment screen shows for 2 s");
        AnswerLater(kPlaySeconds, "AfterPay", result + "&" + TextArg(args, 1));
    }
    return true;
}

std::optional<std::string> DesktopSdkSimulation::CallStaticString(
    const std::string& method, const std::vector<NativeArg>& args) {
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
    if (!(realDeltaSeconds > 0) || !std::isfinite(realDeltaSeconds))
        return;
    now_ += realDeltaSeconds;
    // Answers that fall due in the same tick go out in the order they were asked for.
    const auto due =
        std::stable_partition(pending_.begin(), pending_.end(),
                              [&](const PendingAnswer& a) { return a.due <= now_ + kTimeSlack; });
    std::vector<PendingAnswer> ready(std::make_move_iterator(pending_.begin()),
                                     std::make_move_iterator(due));
    pending_.erase(pending_.begin(), due);
    std::stable_sort(ready.begin(), ready.end(),
                     [](const PendingAnswer& a, const PendingAnswer& b) { return a.due < b.due; });
    for (auto& answer : ready) {
        messages_.Post(kAnswerObject, std::move(answer.method), std::move(answer.argument));
    }
}

void DesktopSdkSimulation::AnswerLater(double delay, std::string method, std::string argument) {
    pending_.push_back({now_ + delay, std::move(method), std::move(argument)});
}

}  // namespace engine
