/*
 * Sends ad, payment and analytics calls through the bridge object `jo` and matches the answers
 * that reach OnMessage with the requests waiting for them. Init loads the purchase flag and opens
 * the bridge. An accepted video, payment or interstitial raises its count of answers due, and the
 * matching After method lowers it before acting. All three share the nested audio pause, so every
 * OnPauseAudio needs one OnResumeAudio, on refusal too. With `ad` off, videos pay out at once and
 * interstitials are skipped.
 */
#include "services/ad_manager.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "engine/json_writer.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/string_util.h"
#include "services/audio_manager.h"

namespace {

constexpr const char* kSuccess = "success";
constexpr int kOrderLength = 32;

// Text from the native side goes into one log line, whole: no control characters in it.
std::string Printable(std::string_view text) {
    return engine::Log::Printable(text, std::string_view::npos);
}

std::optional<int> ParseInt(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    // from_chars reads a minus sign but not a plus, so the plus is dropped here: " +12\n" gives
    // 12.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up and fit an int: "12a", "" and "99999999999" all give nullopt.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// There is at least one field, even for empty text, so callers may use front(). Empty fields are
// kept: "a&&b" gives "a", "" and "b". The fields are views into `text`, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', from)) {
        fields.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    fields.push_back(text.substr(from));
    return fields;
}

std::string ResumeMusic() {
    // Calling an empty std::function throws, hence the test before the call.
    const bool inBattle = AdManager::inFight && AdManager::inFight();
    return inBattle ? "擂台对战背景bgm" : "绘画背景bgm";
}

}  // namespace

void AdManager::Msg(const std::string& str) {
    engine::Log::Line("【AdManager】" + str);
}

void AdManager::Start() {
    // The native side addresses its answers to this name.
    gameObject().SetName("AdManager");
}

// Counts down the wait between "time" interstitials. It may end a little below zero, which is
// harmless because it is only tested for being above zero.
void AdManager::Update() {
    if (_gapInter > 0)
        _gapInter -= engine::Time::deltaTime();
}

// The flag in memory changes even without a preference store, so the purchase then holds for this
// run only.
void AdManager::setIsPayRemoveAd(bool value) {
    _isPayRemoveAd = value ? 1 : 0;
    if (engine::Preferences* prefs = world().services().preferences) {
        prefs->SetInt(kRemoveAdKey, _isPayRemoveAd);
    } else {
        Msg("no preference store: the remove-ads purchase is not saved");
    }
    if (value)
        CloseBanner();
}

// Runs once: a second pass would start another config routine and could ask for the banner again.
// The purchase flag is loaded before the banner is considered, so a paying player is not shown
// one.
void AdManager::Init() {
    if (initialized_) {
        Msg("Init ran before; ignored");
        return;
    }
    initialized_ = true;
    const engine::Preferences* prefs = world().services().preferences;
    _isPayRemoveAd = prefs ? prefs->GetInt(kRemoveAdKey, 0) : 0;
    Msg("当前场景值" + std::to_string(world().activeStageIndex()));
    // Can start before the bridge is open, because the routine looks at `jo` only after its wait.
    StartRoutine(DelayGetConfig());
    if (!OpenBridge()) {
        // The game goes on without ads rather than stopping here.
        ad = false;
        Log_Show = 1;
        Msg("the SDK bridge object could not be opened; ads are off");
        return;
    }
    if (ad) {
        Msg(std::string("Get jc") + (jo ? "False" : "True"));
        Msg("got the SDK bridge object");
        if (_isPayRemoveAd != 1)
            ShowBanner("down");
    } else {
        Msg("No Ad");
        // With ads off there is no config to wait for. This call stops the delayed request and, as
        // `ad` is false, reads no online values.
        AfterFetchConfig(kSuccess);
    }
}

// False means that the platform needs a bridge and it did not open. Platforms that use none return
// true with `ad` cleared, so Init must test `ad` again after a true result.
bool AdManager::OpenBridge() {
    engine::NativeSdk* sdk = world().services().nativeSdk;
    switch (Platform) {
        case ::Platform::GooglePlay:
            if (!sdk || !sdk->OpenClass(kSdkClass))
                return false;
            jo = sdk;
            return true;
        case ::Platform::HMS:
            if (!sdk || !sdk->OpenCurrentActivity())
                return false;
            jo = sdk;
            return true;
        case ::Platform::NoAD:
        case ::Platform::AppStore:
            ad = false;
            return true;
    }
    Msg("unknown platform " + std::to_string(static_cast<int>(Platform)) + "; ads are off");
    ad = false;
    return true;
}

engine::Routine AdManager::DelayGetConfig() {
    co_await engine::WaitSeconds{3};
    if (jo)
        jo->CallStatic("FetchConfig", {});
}

void AdManager::AfterFetchConfig(const std::string& status) {
    // Stops a DelayGetConfig still waiting, so the config is not asked for after its answer came.
    // This comes before the status check and so applies to a failed answer too.
    StopAllRoutines();
    Msg("AfterFetchConfig " + Printable(status));
    if (status != kSuccess)
        return;
    if (jo && ad)
        GetValue();
    Msg("AfterGetValue");
}

void AdManager::GetValue() {
    // Nothing is read on HMS, so Ad_Start and Log_Show keep the values they have.
    if (Platform == ::Platform::HMS)
        return;
    Ad_Start = ReadOnlineInt("Ad_Start");
    Log_Show = ReadOnlineInt("Log_Show");
    LogAll();
}

// A missing answer is treated as empty text and gives 0, not the member's initial value: Ad_Start
// begins at 2 and becomes 0.
int AdManager::ReadOnlineInt(const std::string& key) {
    const std::string text = GetOnlineValue(key).value_or("");
    Msg(key + " " + Printable(text));
    const std::optional<int> value = ParseInt(text);
    if (!value)
        Msg(key + " is not a whole number; 0 is used");
    return value.value_or(0);
}

std::optional<std::string> AdManager::GetOnlineValue(const std::string& key) {
    std::optional<std::string> value;
    if (jo)
        value = jo->CallStaticString("GetOnlineValue", {key});
    Msg("GetOnlineValue " + key + " " + Printable(value.value_or("")));
    return value;
}

void AdManager::LogAll() {
    Msg("Ad_Start : " + std::to_string(Ad_Start));
    Msg("Log_Show : " + std::to_string(Log_Show));
}

void AdManager::ShowBanner(const std::string& pos) {
    Msg("ShowBanner");
    if (jo)
        jo->CallStatic("ShowBanner", {pos});
}

void AdManager::CloseBanner() {
    Msg("CloseBanner");
    if (jo)
        jo->CallStatic("CloseBanner", {});
}

void AdManager::ShowInterstitial(const std::string& type, const std::string&) {
    // Only the "time" type respects the wait; other types go ahead and restart it. Returning
    // before OnPauseAudio leaves the pause count untouched. With a wait of 20 seconds, a "time"
    // request 10 seconds later ends here.
    if (type == "time" && _gapInter > 0)
        return;
    OnPauseAudio();
    if (ad && _isPayRemoveAd != 1) {
        Msg("ShowInterstitial " + type);
        if (jo) {
            if (jo->CallStatic("ShowInterstitial", {type})) {
                ++interstitialAnswersDue_;
                return;  // AfterPlayInterstitial resumes the audio
            }
            Msg("ShowInterstitial: the SDK call failed; no interstitial");
        }
    }
    // Reached when no interstitial was accepted: ads off, removed by purchase, no bridge or a
    // failed call. The pause above is undone and the wait restarts just as if one had been shown.
    OnResumeAudio();
    _gapInter = GapInterTime;
}

void AdManager::AfterPlayInterstitial(const std::string& type) {
    if (interstitialAnswersDue_ <= 0) {
        Msg("AfterPlayInterstitial" + Printable(type) +
            ": no interstitial is waiting for an answer; ignored");
        return;
    }
    --interstitialAnswersDue_;
    OnResumeAudio();
    // The wait runs from the end of the interstitial, not from its request.
    _gapInter = GapInterTime;
}

bool AdManager::IsVideoLoaded() {
    // With ads off ShowVideo grants the reward at once, so a video counts as ready.
    if (!ad)
        return true;
    return jo && jo->CallStaticBool("isVideoLoaded", {});
}

void AdManager::ShowVideo(std::function<void()> action, const std::string&) {
    OnPauseAudio();
    if (!ad) {
        // Takes the same path as a real answer: the count goes up, AfterPlayVideo takes it down
        // again, and the reward runs before ShowVideo returns.
        _videoCB = std::move(action);
        ++videoAnswersDue_;
        AfterPlayVideo(kSuccess);
        return;
    }
    Msg("ShowVideo");
    // The reward is kept only for a video that plays: a refused request must not take the
    // place of one that is still waiting for its answer.
    if (jo && jo->CallStatic("ShowVideo", {})) {
        _videoCB = std::move(action);
        ++videoAnswersDue_;
        return;
    }
    // No answer can come, so the music must not stay stopped.
    Msg(jo ? "ShowVideo: the SDK call failed; no video"
           : "ShowVideo: no SDK bridge object, no video");
    OnResumeAudio();
}

void AdManager::AfterPlayVideo(const std::string& status) {
    Msg("AfterPlayVideo" + Printable(status));
    if (videoAnswersDue_ <= 0) {
        Msg("AfterPlayVideo: no video is waiting for an answer; ignored");
        return;
    }
    --videoAnswersDue_;
    // Music resumes before the reward runs, so a reward that starts another video pauses again
    // from a settled count. A failed video gets its music back too, but no reward.
    OnResumeAudio();
    if (status != kSuccess || !_videoCB)
        return;
    // Taken out before it runs: a replayed answer must not pay twice, and the reward may
    // start the next video, which sets a new _videoCB.
    const std::function<void()> reward = std::exchange(_videoCB, nullptr);
    reward();
}

void AdManager::ShowPay(std::function<void(bool)> callback) {
    const std::string order = StringUtil::RandomOrder(kOrderLength);
    Msg("ShowPay|" + order);
    if (!jo) {
        // No answer can come without a bridge object: report the failure now.
        Msg("ShowPay: no SDK bridge object, the payment cannot be made");
        if (callback)
            callback(false);
        return;
    }
    // As with videos, a refused request leaves the waiting payment's report in place.
    if (!jo->CallStatic("ShowPay", {std::string("pay_ads"), order})) {
        Msg("ShowPay: the SDK call failed; the payment cannot be made");
        if (callback)
            callback(false);
        return;
    }
    // State is set and audio paused only once the call is accepted, so the refusals above have no
    // pause to undo.
    _payCB = std::move(callback);
    _order = order;
    ++payAnswersDue_;
    OnPauseAudio();
}

void AdManager::AfterPay(const std::string& str) {
    // For "success&a&b" the status is "success" and the log reads "AfterPay|success| (2 more
    // fields not logged)". The views point into `str`, which lives until this method ends.
    const std::vector<std::string_view> fields = SplitFields(str);
    // Later fields may carry purchase tokens: only the status is logged.
    std::string line = "AfterPay|" + Printable(fields.front()) + "|";
    if (fields.size() > 1)
        line += " (" + std::to_string(fields.size() - 1) + " more fields not logged)";
    Msg(line);
    if (payAnswersDue_ <= 0) {
        Msg("AfterPay: no payment is waiting for an answer; ignored");
        return;
    }
    --payAnswersDue_;
    if (str.empty())
        Msg("AfterPay: empty answer, reported as failed");
    const bool result = fields.front() == kSuccess;
    if (result)
        LogEvent("payment_success", std::nullopt, StageType::FireBaseAndUM);
    // A copy is called because the report may start another payment, which assigns _payCB while
    // the old callable is still running. _payCB stays set afterwards; the due count is what stops
    // a replayed answer from reporting again.
    const std::function<void(bool)> report = _payCB;
    if (report)
        report(result);
    // Resuming comes after the report. If the report starts another payment, the pause count goes
    // from 1 to 2 and back to 1 here, and the music stays stopped.
    OnResumeAudio();
}

void AdManager::ShowAssess() {
    Msg("ShowAssess");
    if (jo)
        jo->CallStatic("showGooglePlayAssess", {});
}

void AdManager::ShowSplash() {
    Msg("showSplash");
    if (jo)
        jo->CallStatic("showSplash", {});
}

void AdManager::SetConfigVersion(const std::string& version) {
    Msg("SetConfigVersion " + version);
    if (jo)
        jo->CallStatic("SetConfigVersion", {version});
}

void AdManager::PhoneShake(int millisecond) {
    Msg("PhoneShake " + std::to_string(millisecond));
    if (ad && jo)
        jo->CallStatic("PhoneShake", {millisecond});
}

void AdManager::PhoneShake(int strong, int milliseconds) {
    Msg("PhoneShake " + std::to_string(strong) + " " + std::to_string(milliseconds));
    if (jo)
        jo->CallStatic("PhoneShake", {strong, milliseconds});
}

// Nothing is sent with ads off. Without parameters only the name goes to the SDK; stageType is
// passed along only together with the JSON.
void AdManager::LogEvent(const std::string& name, const std::optional<EventParams>& dic,
                         StageType stageType) {
    if (!ad)
        return;
    if (!dic) {
        Msg("LogEvent " + name);
        if (jo)
            jo->CallStatic("LogEvent", {name});
        return;
    }
    std::string json;
    try {
        json = engine::CompactJson(*dic);
    } catch (const std::runtime_error&) {
        // Analytics must never stop the game.
        Msg("LogEvent " + Printable(name) + " not sent: its parameters are not valid UTF-8");
        return;
    }
    Msg("LogEvent " + name + " " + json);
    if (jo)
        jo->CallStatic("LogEvent", {name, json, static_cast<int>(stageType)});
}

void AdManager::OnPauseAudio() {
    AudioManager* audio = AudioManager::I.Get();
    // Only the outermost pause stops the music; nested ones just raise the count.
    if (emitPauseAudio <= 0 && audio)
        audio->StopMusic();
    ++emitPauseAudio;
}

void AdManager::OnResumeAudio() {
    --emitPauseAudio;
    if (emitPauseAudio > 0)
        return;
    // A resume without a pause would leave -1, and the next pause would only reach 0, so a single
    // resume could not balance later nesting. Resetting to 0 keeps the count true.
    emitPauseAudio = 0;
    if (AudioManager* audio = AudioManager::I.Get())
        audio->PlayMusic(ResumeMusic());
}

// Answers are dispatched by exact method name; false tells the caller that the message was not
// handled here.
bool AdManager::OnMessage(std::string_view method, const std::string& argument) {
    if (method == "AfterFetchConfig") {
        AfterFetchConfig(argument);
    } else if (method == "AfterPlayInterstitial") {
        AfterPlayInterstitial(argument);
    } else if (method == "AfterPlayVideo") {
        AfterPlayVideo(argument);
    } else if (method == "AfterPay") {
        AfterPay(argument);
    } else {
        return false;
    }
    return true;
}
