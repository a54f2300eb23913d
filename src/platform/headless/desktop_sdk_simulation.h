#pragma once

#include <string>
#include <vector>

#include "engine/native_messages.h"
#include "engine/native_sdk.h"

namespace engine {

// Stands in for the ad and payment SDK on a desktop, so rewards and purchases can be played
// without a phone. Ads and the payment screen "play" for a while, then answer "success"
// (or failure when told to). Time moves only through Tick, so headless runs are exact.
class DesktopSdkSimulation : public NativeSdk {
  public:
    static constexpr const char* kSdkClass = "com.qorv.general.ad.AdSDK";
    static constexpr const char* kAnswerObject = "AdManager";
    static constexpr double kConfigDelaySeconds = 0.5;
    static constexpr double kPlaySeconds = 2.0;

    DesktopSdkSimulation(NativeMessageQueue& messages, bool answerSuccess);

    bool OpenClass(const std::string& className) override;
    bool OpenCurrentActivity() override;
    bool IsOpen() const override { return open_; }

    bool CallStatic(const std::string& method, const std::vector<NativeArg>& args) override;
    std::optional<std::string> CallStaticString(const std::string& method,
                                                const std::vector<NativeArg>& args) override;
    bool CallStaticBool(const std::string& method, const std::vector<NativeArg>& args) override;

    void Tick(double realDeltaSeconds) override;

  private:
    struct PendingAnswer {
        double due = 0;
        std::string method;
        std::string argument;
    };

    void AnswerLater(double delay, std::string method, std::string argument);

    NativeMessageQueue& messages_;
    bool answerSuccess_ = true;
    bool open_ = false;
    double now_ = 0;
    std::vector<PendingAnswer> pending_;  // in order of posting; equal delays keep it
};

}  // namespace engine
