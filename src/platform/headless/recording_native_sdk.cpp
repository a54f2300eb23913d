/*
 * Each call made through the SDK interface is first appended to one ordered log and then answered
 * from whatever was stored beforehand, so an answer must be set before the code under test asks
 * for it. The calls do not check whether anything has been opened. The text helpers turn the log
 * into strings that a test can compare.
 */
#include "platform/headless/recording_native_sdk.h"

#include <algorithm>

namespace engine {

void RecordingNativeSdk::SetStringAnswer(const std::string& method,
                                         std::optional<std::string> answer) {
    // An absent first argument in the key marks the answer for the method alone, which keeps it
    // apart from the answers tied to a text.
    stringAnswers_[{method, std::nullopt}] = std::move(answer);
}

void RecordingNativeSdk::SetStringAnswer(const std::string& method, const std::string& firstArg,
                                         std::optional<std::string> answer) {
    stringAnswers_[{method, firstArg}] = std::move(answer);
}

void RecordingNativeSdk::SetBoolAnswer(const std::string& method, bool answer) {
    boolAnswers_[method] = answer;
}

bool RecordingNativeSdk::OpenClass(const std::string& className) {
    return Open(className);
}

bool RecordingNativeSdk::OpenCurrentActivity() {
    return Open("<current activity>");
}

// A refused open changes nothing, so an earlier success still shows in IsOpen and opened.
bool RecordingNativeSdk::Open(const std::string& what) {
    if (openFails_)
        return false;
    open_ = true;
    opened_ = what;
    return true;
}

bool RecordingNativeSdk::CallStatic(const std::string& method, const std::vector<NativeArg>& args) {
    calls_.push_back({method, args, Result::None});
    return !failingCalls_.contains(method);
}

void RecordingNativeSdk::SetCallFails(const std::string& method, bool fails) {
    if (fails)
        failingCalls_.insert(method);
    else
        failingCalls_.erase(method);
}

std::optional<std::string> RecordingNativeSdk::CallStaticString(
    const std::string& method, const std::vector<NativeArg>& args) {
    calls_.push_back({method, args, Result::String});
    if (!args.empty()) {
        if (const auto* first = std::get_if<std::string>(&args.front())) {
            // An answer stored for this text is final even when it is nullopt. Only a missing
            // entry, an int as first argument or an empty argument list falls through to the
            // method's own answer.
            const auto it = stringAnswers_.find({method, *first});
            if (it != stringAnswers_.end())
                return it->second;
        }
    }
    const auto it = stringAnswers_.find({method, std::nullopt});
    return it == stringAnswers_.end() ? std::nullopt : it->second;
}

bool RecordingNativeSdk::CallStaticBool(const std::string& method,
                                        const std::vector<NativeArg>& args) {
    calls_.push_back({method, args, Result::Bool});
    const auto it = boolAnswers_.find(method);
    // A method without a stored answer gives false.
    return it != boolAnswers_.end() && it->second;
}

std::vector<std::string> RecordingNativeSdk::CallTexts() const {
    std::vector<std::string> texts;
    for (const Call& call : calls_)
        texts.push_back(CallText(call));
    return texts;
}

int RecordingNativeSdk::CountCalls(const std::string& method) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const Call& c) { return c.method == method; }));
}

std::string CallText(const RecordingNativeSdk::Call& call) {
    std::string text = call.method + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0)
            text += ", ";
        if (const auto* s = std::get_if<std::string>(&call.args[i])) {
            text += "\"" + *s + "\"";
        } else {
            text += std::to_string(std::get<int>(call.args[i]));
        }
    }
    return text + ")";
}

}  // namespace engine
