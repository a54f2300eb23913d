#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/native_sdk.h"
#include "engine/routine.h"
#include "framework/singleton.h"
#include "services/platform.h"

// The game's one door to the native ad, payment and analytics SDK. Requests are static
// Java method calls; answers arrive as messages to the scene object "AdManager". While an
// ad or the payment screen covers the game, the music is stopped and played again after.
class AdManager : public Singleton<AdManager> {
  public:
    using EventParams = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* kSdkClass = "com.qorv.general.ad.AdSDK";
    // The stored preferences know the flag by this name; the member is _isPayRemoveAd.
    static constexpr const char* kRemoveAdKey = "IsPayRemoveAd";
    static const char* TypeName() { return "AdManager"; }

    // Chosen before the bridge exists (the command line); a new bridge copies it.
    static inline ::Platform defaultPlatform = ::Platform::GooglePlay;
    // Whether a fight is on, which picks the music played again after an ad; the game state
    // points it at its step when it wakes. Empty reads as no fight.
    static inline std::function<bool()> inFight;

    ::Platform Platform = defaultPlatform;
    engine::NativeSdk* jo = nullptr;  // the opened bridge object; empty without one
    std::function<void()> _videoCB;
    bool ad = true;
    float GapInterTime = 20;
    float _gapInter = 0;
    int Ad_Start = 2;
    int Log_Show = 0;
    int emitPauseAudio = 0;
    int _isPayRemoveAd = 0;
    std::function<void(bool)> _payCB;
    std::string _order;

    bool IsPayRemoveAd() const { return _isPayRemoveAd == 1; }
    // Saved at once; true also hides the banner.
    void setIsPayRemoveAd(bool value);

    void Init() override;

    void ShowBanner(const std::string& pos);
    void CloseBanner();
    void ShowInterstitial(const std::string& type, const std::string& updata = "");
    bool IsVideoLoaded();
    // The reward action runs at most once, and only on a "success" answer.
    void ShowVideo(std::function<void()> action, const std::string& updata = "");
    void ShowPay(std::function<void(bool)> callback);
    void ShowAssess();
    void ShowSplash();
    void SetConfigVersion(const std::string& version);
    void PhoneShake(int millisecond);
    void PhoneShake(int strong, int milliseconds);
    void LogEvent(const std::string& name, const std::optional<EventParams>& dic = std::nullopt,
                  StageType stageType = StageType::FireBaseAndUM);

    void GetValue();
    std::optional<std::string> GetOnlineValue(const std::string& key);
    void LogAll();
    void OnPauseAudio();
    void OnResumeAudio();
    static void Msg(const std::string& str);

    // Answers from the native side.
    void AfterFetchConfig(const std::string& status);
    void AfterPlayInterstitial(const std::string& type);
    void AfterPlayVideo(const std::string& status);
    void AfterPay(const std::string& str);
    bool OnMessage(std::string_view method, const std::string& argument) override;

    engine::Routine DelayGetConfig();

  protected:
    void Start() override;
    void Update() override;

  private:
    bool OpenBridge();
    int ReadOnlineInt(const std::string& key);

    bool initialized_ = false;
    // Each request takes one answer; a replayed or unasked-for answer is only logged, so
    // it neither pays again nor resumes the music of some other pause.
    int videoAnswersDue_ = 0;
    int payAnswersDue_ = 0;
    int interstitialAnswersDue_ = 0;
};
