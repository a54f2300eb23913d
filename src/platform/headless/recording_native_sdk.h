#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/native_sdk.h"

namespace engine {

// A test double of the native side: records every call in order and answers from tables.
class RecordingNativeSdk : public NativeSdk {
  public:
    enum class Result { None, String, Bool };

    struct Call {
        std::string method;
        std::vector<NativeArg> args;
        Result result = Result::None;
    };

    // Opening fails from now on (a class that cannot be found, a missing activity).
    void SetOpenFails(bool fails) { openFails_ = fails; }
    // Answer of CallStaticString(method, ...); with `firstArg`, only when the first
    // argument is that text (takes precedence over the answer for the method alone).
    void SetStringAnswer(const std::string& method, std::optional<std::string> answer);
    void SetStringAnswer(const std::string& method, const std::string& firstArg,
                         std::optional<std::string> answer);
    void SetBoolAnswer(const std::string& method, bool answer);
    // CallStatic of `method` is recorded but reports that it never reached the SDK.
    void SetCallFails(const std::string& method, bool fails = true);

    bool OpenClass(const std::string& className) override;
    bool OpenCurrentActivity() override;
    bool IsOpen() const override { return open_; }

    bool CallStatic(const std::string& method, const std::vector<NativeArg>& args) override;
    std::optional<std::string> CallStaticString(const std::string& method,
                                                const std::vector<NativeArg>& args) override;
    bool CallStaticBool(const std::string& method, const std::vector<NativeArg>& args) override;

    // What was opened: the class name, "<current activity>", or "" when nothing was.
    const std::string& opened() const { return opened_; }
    const std::vector<Call>& calls() const { return calls_; }
    // Every call as text, e.g. `LogEvent("lv_3_start")` or `PhoneShake(1, 200)`.
    std::vector<std::string> CallTexts() const;
    int CountCalls(const std::string& method) const;

  private:
    bool Open(const std::string& what);

    bool openFails_ = false;
    bool open_ = false;
    std::string opened_;
    std::vector<Call> calls_;
    std::map<std::pair<std::string, std::optional<std::string>>, std::optional<std::string>>
        stringAnswers_;
    std::map<std::string, bool> boolAnswers_;
    std::set<std::string> failingCalls_;
};

std::string CallText(const RecordingNativeSdk::Call& call);

}  // namespace engine
