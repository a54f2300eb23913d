#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/autoplay_bot.h"
#include "content/stages.h"
#include "engine/asset_root.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/ui/ui_geometry.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"
#include "support/monkey_random.h"
#include "support/service_world.h"
#include "ui/win_dialog.h"

namespace {

// Answers per platform in the test suite; INKBRAWL_FUZZ_ANSWERS asks for more.
constexpr long kSuiteAnswers = 600;

const std::vector<std::string> kCallbacks = {"AfterFetchConfig", "AfterPlayInterstitial",
                                             "AfterPlayVideo", "AfterPay"};
const std::vector<std::string> kRewardButtons = {"BtnGet", "BtnClose", "BtnUpgradeAttack",
                                                 "BtnUpgradeSeed", "BtnNoAd"};

long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    long value = 0;
    if (!text || !*text)
        return fallback;
    const std::string_view view(text);
    const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
    return ec == std::errc() && end == view.data() + view.size() ? value : fallback;
}

// What the game has paid and asked for so far, read between frames.
struct Books {
    bool loaded = false;  // the game state is there and has read the save
    float coin = 0;
    float upgrades = 0;
    bool removeAd = false;
    int videos = 0;
    int pays = 0;
    int interstitials = 0;
};

// Requests the native side has not answered yet.
struct Waiting {
    int video = 0;
    int pay = 0;
    int interstitial = 0;
};

// Fails the test on a component call that threw; keeps the last lines for the report.
class LogWatch {
  public:
    LogWatch() {
        previous_ = engine::Log::SetSink([this](std::string_view line) {
            if (line.starts_with("error in "))
                faults.emplace_back(line);
            last_.emplace_back(line);
            if (last_.size() > 20)
                last_.erase(last_.begin());
        });
    }
    ~LogWatch() { engine::Log::SetSink(std::move(previous_)); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    std::vector<std::string> faults;
    std::string Last() const {
        std::string text;
        for (const std::string& line : last_)
            text += "\n    " + line;
        return text;
    }

  private:
    engine::Log::Sink previous_;
    std::vector<std::string> last_;
};

// The whole game on the recording SDK, played by the bot, with the fuzzer as the native side:
// answers to every callback, random, repeated, early, late and malformed, between presses of
// every reward button. A frame carries either input or answers, never both, so whatever the
// game pays in a frame is put down to the one or the other.
class AnswerFuzz : public testing::TestWithParam<::Platform> {
  protected:
    LogWatch watch;  // first: it outlives the world
    ServiceWorld env;
    app::AutoplayBot bot{1000000};
    MonkeyRandom rng{static_cast<std::uint64_t>(FromEnvironment("INKBRAWL_FUZZ_SEED", 1)) * 4 +
                     static_cast<std::uint64_t>(GetParam())};
    Waiting waiting;
    std::vector<engine::NativeMessage> posted;  // this frame's answers
    bool finishing = false;                     // no more answers or presses of its own
    std::optional<engine::PointerEvent> tapUp;
    long answers = 0;
    long presses = 0;
    long videoRewards = 0;
    long removeAdRewards = 0;
    long successes = 0;

    ~AnswerFuzz() override { AdManager::defaultPlatform = ::Platform::GooglePlay; }

    bool Ads() const {
        return GetParam() == ::Platform::GooglePlay || GetParam() == ::Platform::HMS;
    }

    void Boot() {
        AdManager::defaultPlatform = GetParam();
        engine::Resources::SetAssetRoot(engine::AssetPath(""));
        engine::Localization::Shared().RestoreLanguage(env.preferences);
        engine::Random::Seed(1);
        // Online values as odd as the network might bring them.
        const std::vector<std::string> values = {"2", "", "x", "-5", " 7 ", "+3", "99999999999"};
        env.sdk.SetStringAnswer("GetOnlineValue", "Ad_Start", rng.Pick(values));
        env.sdk.SetStringAnswer("GetOnlineValue", "Log_Show", rng.Pick(values));
        env.sdk.SetBoolAnswer("isVideoLoaded", rng.Chance(0.5));
        content::RegisterStages(env.world, content::StageSettings{});
        engine::World& world = env.world;
        world.SetInputPoller([this, &world] {
            bot.Apply(world, {750, 1334});
            Fuzz(world);
        });
        world.LoadStage(content::kFirstStage);
    }

    Books Read() {
        Books b;
        if (const GameManager* gm = GameManager::I.Get()) {
            b.loaded = true;
            b.coin = gm->coin();
            b.upgrades = gm->attackLevel + gm->speedLevel;
        }
        if (const AdManager* bridge = AdManager::Existing())
            b.removeAd = bridge->IsPayRemoveAd();
        CountRequests();
        b.videos = requests_.videos;
        b.pays = requests_.pays;
        b.interstitials = requests_.interstitials;
        return b;
    }

    // The SDK's record only grows: counted from where the last look ended.
    void CountRequests() {
        const auto& calls = env.sdk.calls();
        for (; counted_ < calls.size(); ++counted_) {
            const std::string& method = calls[counted_].method;
            requests_.videos += method == "ShowVideo" ? 1 : 0;
            requests_.pays += method == "ShowPay" ? 1 : 0;
            requests_.interstitials += method == "ShowInterstitial" ? 1 : 0;
        }
    }
    Books requests_;
    std::size_t counted_ = 0;

    // ---- the native side ----

    std::string Argument(const std::string& callback) {
        static const std::vector<std::string> odd = {"",
                                                     "fail",
                                                     "SUCCESS",
                                                     " success",
                                                     "success ",
                                                     "success\n",
                                                     "succes",
                                                     "成功",
                                                     "\xff\xfe",
                                                     "null",
                                                     "1",
                                                     "true",
                                                     "&",
                                                     "&&&",
                                                     "{\"s\":\"success\"}",
                                                     "\x01",
                                                     std::string(3000, 's'),
                                                     std::string("success\0x", 9)};
        if (rng.Chance(0.45))
            return "success";
        if (callback == "AfterPay" && rng.Chance(0.4)) {
            const AdManager* bridge = AdManager::Existing();
            const std::string order = bridge ? bridge->_order : "";
            const std::string first = rng.Chance(0.6) ? "success" : rng.Pick(odd);
            return first + "&" + (rng.Chance(0.7) ? order : "another-order") +
                   (rng.Chance(0.3) ? "&token&more" : "");
        }
        return rng.Pick(odd);
    }

    void Post(const std::string& method, const std::string& argument,
              const std::string& object = "AdManager") {
        env.messages.Post(object, method, argument);
        posted.push_back({object, method, argument});
        ++answers;
    }

    void PostRandomAnswers() {
        for (std::size_t n = 1 + rng.Below(3); n > 0; --n) {
            const std::string method = rng.Pick(kCallbacks);
            if (rng.Chance(0.03)) {
                Post(method + "s", "success");  // a callback nobody has
            } else if (rng.Chance(0.03)) {
                Post(method, "success", "Admanager");  // to a name nobody has
            } else {
                Post(method, Argument(method));
            }
            // The same answer again, as a native side that sends twice.
            if (rng.Chance(0.15)) {
                const engine::NativeMessage again = posted.back();
                Post(again.method, again.argument, again.objectName);
            }
        }
    }

    // Called as part of the world's input poller, after the bot.
    void Fuzz(engine::World& world) {
        if (tapUp) {
            world.input().Push(*tapUp);
            tapUp.reset();
        }
        if (finishing || !world.input().pointerEvents().empty())
            return;
        if (rng.Chance(0.02) && PressSomeRewardButton(world))
            return;
        // Now and then the answer a waiting request hopes for, so rewards come round.
        if (waiting.video > 0 && rng.Chance(0.02))
            Post("AfterPlayVideo", "success");
        else if (waiting.pay > 0 && rng.Chance(0.02))
            Post("AfterPay", "success&" + AdManager::Existing()->_order);
        else if (rng.Chance(0.06))
            PostRandomAnswers();
    }

    // Down now, up in the next frame, on one of the reward buttons on screen.
    bool PressSomeRewardButton(engine::World& world) {
        std::vector<engine::Vec2> shown;
        for (const std::string& name : kRewardButtons) {
            const engine::SceneObject* button = world.FindObject(name);
            if (const auto at = button ? engine::ScreenCenterOf(*button) : std::nullopt)
                shown.push_back(*at);
        }
        if (shown.empty())
            return false;
        const engine::Vec2 at = rng.Pick(shown);
        world.input().Push({engine::PointerPhase::Down, 0, at});
        tapUp = engine::PointerEvent{engine::PointerPhase::Up, 0, at};
        ++presses;
        return true;
    }

    // ---- the books ----

    // The earn of the win dialog on screen, or 0.
    float WinEarn() const {
        const WinDialog* dialog = env.world.FindObjectOfType<WinDialog>();
        return dialog && !dialog->isClosed ? dialog->earn.Val : 0;
    }

    // One frame, then what it paid checked against what it was asked and answered.
    void Frame() {
        const Books before = Read();
        const float winEarn = WinEarn();
        env.Step();
        const Books after = Read();
        const std::vector<engine::NativeMessage> delivered = std::exchange(posted, {});
        // Requests made in a frame come before its answers are delivered.
        waiting.video += after.videos - before.videos;
        waiting.pay += after.pays - before.pays;
        waiting.interstitial += after.interstitials - before.interstitials;
        int videoSuccesses = 0;
        int paySuccesses = 0;
        for (const engine::NativeMessage& m : delivered) {
            if (m.objectName != "AdManager")
                continue;
            if (m.method == "AfterPlayVideo" && waiting.video > 0) {
                --waiting.video;
                videoSuccesses += m.argument == "success" ? 1 : 0;
            } else if (m.method == "AfterPay" && waiting.pay > 0) {
                --waiting.pay;
                paySuccesses += m.argument.substr(0, m.argument.find('&')) == "success" ? 1 : 0;
            } else if (m.method == "AfterPlayInterstitial" && waiting.interstitial > 0) {
                --waiting.interstitial;
            }
        }
        successes += videoSuccesses + paySuccesses;
        const std::string where = " (frame " + std::to_string(env.world.time().frameCount) +
                                  ", answer " + std::to_string(answers) + ")";
        if (!before.loaded)
            return;
        const float upgrades = after.upgrades - before.upgrades;
        const bool removeAdPaid = after.removeAd && !before.removeAd;
        if (!delivered.empty()) {
            ASSERT_GE(after.coin, before.coin) << "coins went down without a press" << where;
            const int rewards = (upgrades > 0 ? static_cast<int>(upgrades) : 0) +
                                (after.coin > before.coin ? 1 : 0);
            ASSERT_LE(rewards, videoSuccesses)
                << "a reward without its own successful video answer" << where << watch.Last();
            ASSERT_LE(removeAdPaid ? 1 : 0, paySuccesses)
                << "remove-ads without its own successful payment answer" << where << watch.Last();
            videoRewards += rewards;
        } else {
            ASSERT_FALSE(removeAdPaid) << "remove-ads granted without an answer" << where;
            if (Ads()) {
                // Without an answer only coins buy upgrades, and the win dialog pays once.
                if (upgrades > 0) {
                    ASSERT_LT(after.coin, before.coin) << "a free upgrade" << where;
                }
                if (after.coin > before.coin) {
                    ASSERT_EQ(after.coin - before.coin, winEarn)
                        << "more than the plain reward without a video" << where;
                }
            }
        }
        removeAdRewards += removeAdPaid ? 1 : 0;
        // Every pause waits for exactly one answer: the bridge's count is the waiting requests.
        const AdManager* bridge = AdManager::Existing();
        ASSERT_NE(bridge, nullptr);
        ASSERT_EQ(bridge->emitPauseAudio, waiting.video + waiting.pay + waiting.interstitial)
            << "the music's pause count is off" << where << watch.Last();
        ASSERT_TRUE(watch.faults.empty()) << watch.faults.front() << where << watch.Last();
        ASSERT_FALSE(bot.stuck(env.world))
            << "no level ended for a long while" << where << watch.Last();
    }

    // Answers every request still waiting, so nothing may stay paused.
    void AnswerTheRest() {
        finishing = true;
        for (int i = 0; i < waiting.video; ++i)
            Post("AfterPlayVideo", "fail");
        for (int i = 0; i < waiting.pay; ++i)
            Post("AfterPay", "fail");
        for (int i = 0; i < waiting.interstitial; ++i)
            Post("AfterPlayInterstitial", "time");
        Frame();
    }
};

TEST_P(AnswerFuzz, PaysOnlyForItsOwnSuccessAndNeverLeavesTheMusicPaused) {
    Boot();
    const long budget = FromEnvironment("INKBRAWL_FUZZ_ANSWERS", kSuiteAnswers);
    while (answers < budget && !HasFatalFailure())
        Frame();
    if (HasFatalFailure())
        return;
    AnswerTheRest();
    if (HasFatalFailure())
        return;
    const AdManager& bridge = *AdManager::Existing();
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    const std::string step = GameManager::I->gameStep;
    if (step == GameStep::Draw || step == GameStep::Game) {
        EXPECT_TRUE(AudioManager::I->musicAudioSource->IsPlaying());
    }
    std::cout << "answer fuzz: " << answers << " answers, " << presses << " presses, " << successes
              << " successes matched to a request, " << videoRewards << " video rewards, "
              << removeAdRewards << " remove-ads, " << bot.tally().ended << " levels, over "
              << env.world.time().frameCount << " frames" << std::endl;
    // A fuzzer that never sees a reward paid proves little.
    if (Ads()) {
        EXPECT_GT(videoRewards, 0);
    }
}

std::string PlatformName(const testing::TestParamInfo<::Platform>& platform) {
    const std::vector<std::string> names = {"NoAD", "GooglePlay", "AppStore", "HMS"};
    return names.at(static_cast<std::size_t>(platform.param));
}

INSTANTIATE_TEST_SUITE_P(EveryPlatform, AnswerFuzz,
                         testing::Values(::Platform::NoAD, ::Platform::GooglePlay,
                                         ::Platform::AppStore, ::Platform::HMS),
                         PlatformName);

}  // namespace
