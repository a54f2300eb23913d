#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/native_messages.h"
#include "engine/native_sdk.h"

namespace engine {

// What the simulation puts in front of the player, as a real SDK would cover the game.
enum class SimulatedScreen { Interstitial, Video, Payment };

// The name the overlay shows: "interstitial", "video" or "payment".
const char* ScreenName(SimulatedScreen screen);

// A simulated screen still playing, and how long until it answers.
struct SimulatedPlay {
    SimulatedScreen screen = SimulatedScreen::Video;
    double secondsLeft = 0;
};

// The latest answer the simulation gave, and how long ago.
struct SimulatedAnswer {
    SimulatedScreen screen = SimulatedScreen::Video;
    std::string result;  // "success" or "fail"; "closed" for an interstitial
    double ageSeconds = 0;
};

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
    // While a screen plays, as a real one would cover the game.
    bool coversScreen() const override { return playing().has_value(); }

    // The screen that answers next, while one plays; nullopt when none does.
    std::optional<SimulatedPlay> playing() const;
    // The last screen that answered; nullopt before the first answer.
    std::optional<SimulatedAnswer> lastAnswer() const;

  private:
    struct PendingAnswer {
        double due = 0;
        std::string method;
        std::string argument;
        std::optional<SimulatedScreen> screen;  // none for the silent config fetch
        std::string result;
    };
    struct GivenAnswer {
        SimulatedScreen screen = SimulatedScreen::Video;
        std::string result;
        double at = 0;
    };

    void AnswerLater(PendingAnswer answer);

    NativeMessageQueue& messages_;
    bool answerSuccess_ = true;
    bool open_ = false;
    double now_ = 0;
    std::vector<PendingAnswer> pending_;  // in order of posting; equal delays keep it
    std::optional<GivenAnswer> lastAnswer_;
};

}  // namespace engine
