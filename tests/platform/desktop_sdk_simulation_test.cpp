/*
 * Drives the simulated desktop SDK by hand: a test opens it, calls a method by name, moves its
 * clock with Tick and reads the answers from the message queue. The flag given to the constructor
 * decides whether videos and payments succeed. Answers come only as time passes, so most checks
 * pair a number of frames with a Drain, which also empties the queue for the next check. The last
 * tests cover what the overlay reads, the direct queries and the input that must have no effect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/log.h"
#include "engine/native_messages.h"
#include "platform/headless/desktop_sdk_simulation.h"

namespace engine {
namespace {

// At this step 30 frames are half a second and 120 frames are two seconds; the frame counts below
// rest on that.
constexpr double kFrame = 1.0 / 60.0;

class DesktopSdkSimulationTest : public ::testing::Test {
  protected:
    void Frames(int count, DesktopSdkSimulation& sdk) {
        for (int i = 0; i < count; ++i)
            sdk.Tick(kFrame);
    }

    // As a fixture member it is new for each test and outlives the simulations that the test body
    // builds on it.
    NativeMessageQueue messages;
};

TEST_F(DesktopSdkSimulationTest, OpensOnlyTheSdkClassOrTheActivity) {
    DesktopSdkSimulation sdk(messages, true);
    EXPECT_FALSE(sdk.OpenClass("com.example.Other"));
    EXPECT_FALSE(sdk.IsOpen());
    EXPECT_TRUE(sdk.OpenClass("com.qorv.general.ad.AdSDK"));
    EXPECT_TRUE(sdk.IsOpen());
    // A second simulation, because the first is already open and its IsOpen would say nothing
    // about the activity.
    DesktopSdkSimulation activity(messages, true);
    EXPECT_TRUE(activity.OpenCurrentActivity());
    EXPECT_TRUE(activity.IsOpen());
}

// Each request answers at the first frame at or after its delay, never a frame earlier.
TEST_F(DesktopSdkSimulationTest, AnswersEachRequestAfterItsDelay) {
    struct Case {
        const char* method;
        std::vector<NativeArg> args;
        bool success;
        int framesToAnswer;
        NativeMessage answer;
    };
    // An interstitial answers with the argument it was given. A payment answers with status and
    // order joined by '&', so a call without an order still ends in '&' with nothing after it.
    const Case cases[] = {
        {"FetchConfig", {}, true, 30, {"AdManager", "AfterFetchConfig", "success"}},
        {"ShowInterstitial", {"time"}, true, 120, {"AdManager", "AfterPlayInterstitial", "time"}},
        {"ShowVideo", {}, true, 120, {"AdManager", "AfterPlayVideo", "success"}},
        {"ShowVideo", {}, false, 120, {"AdManager", "AfterPlayVideo", "fail"}},
        {"ShowPay", {"pay_ads", "Ab12"}, true, 120, {"AdManager", "AfterPay", "success&Ab12"}},
        {"ShowPay", {"pay_ads", "Ab12"}, false, 120, {"AdManager", "AfterPay", "fail&Ab12"}},
        {"ShowPay", {"pay_ads"}, true, 120, {"AdManager", "AfterPay", "success&"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.success ? " success" : " fail"));
        DesktopSdkSimulation sdk(messages, c.success);
        ASSERT_TRUE(sdk.OpenClass(DesktopSdkSimulation::kSdkClass));
        LogCapture log;
        sdk.CallStatic(c.method, c.args);
        // Stops one frame short, for instance after 119 of 120, to show that nothing comes early;
        // the single frame after it must then bring the answer.
        Frames(c.framesToAnswer - 1, sdk);
        EXPECT_TRUE(messages.Drain().empty());
        Frames(1, sdk);
        EXPECT_THAT(messages.Drain(), ::testing::ElementsAre(c.answer));
        // Five more seconds, longer than any delay in the table, show that the answer is not sent
        // again.
        Frames(300, sdk);
        EXPECT_TRUE(messages.Drain().empty());
    }
}

TEST_F(DesktopSdkSimulationTest, LogsOneLinePerSimulatedPlay) {
    DesktopSdkSimulation sdk(messages, true);
    sdk.OpenClass(DesktopSdkSimulation::kSdkClass);
    LogCapture log;
    // The result tells whether a call was accepted. The video is still up, so the two other
    // screens are refused with a line each, while LogEvent is accepted and adds no line.
    EXPECT_TRUE(sdk.CallStatic("ShowVideo", {}));
    EXPECT_FALSE(sdk.CallStatic("ShowInterstitial", {"again"}));
    EXPECT_FALSE(sdk.CallStatic("ShowPay", {"pay_ads", "o"}));
    EXPECT_TRUE(sdk.CallStatic("LogEvent", {"lv_1_start"}));
    EXPECT_THAT(log.lines(), ::testing::ElementsAre(
                                 "[desktop sdk] video plays for 2 s",
                                 "[desktop sdk] ShowInterstitial refused: the video still plays",
                                 "[desktop sdk] ShowPay refused: the video still plays"));
}

// One screen covers the game at a time: a second one is refused, and only the first answers;
// what is no screen (the config fetch) goes on beside it.
TEST_F(DesktopSdkSimulationTest, ASecondScreenWaitsForTheFirstToAnswer) {
    DesktopSdkSimulation sdk(messages, true);
    sdk.OpenClass(DesktopSdkSimulation::kSdkClass);
    ASSERT_TRUE(sdk.CallStatic("ShowVideo", {}));
    Frames(60, sdk);
    EXPECT_TRUE(sdk.coversScreen());
    EXPECT_FALSE(sdk.CallStatic("ShowInterstitial", {"time"}));
    EXPECT_FALSE(sdk.CallStatic("ShowVideo", {}));
    // Asked for at frame 60, the config answers at frame 90, before the video does at frame 120.
    // That gives the order of the two messages below.
    EXPECT_TRUE(sdk.CallStatic("FetchConfig", {}));
    Frames(60, sdk);
    const auto first = messages.Drain();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].method, "AfterFetchConfig");
    EXPECT_EQ(first[1].method, "AfterPlayVideo");
    EXPECT_FALSE(sdk.coversScreen());
    // A full screen's time: had a refused request been kept for later, its answer would turn up
    // here.
    Frames(120, sdk);
    EXPECT_TRUE(messages.Drain().empty());
    EXPECT_TRUE(sdk.CallStatic("ShowInterstitial", {"time"}));
    EXPECT_TRUE(sdk.coversScreen());
}

// What the overlay reads: the screen that answers next with its time left, and the last
// answer with its age. The config fetch is no screen: it neither plays nor answers visibly.
TEST_F(DesktopSdkSimulationTest, TellsWhatPlaysAndWhatLastAnswered) {
    DesktopSdkSimulation sdk(messages, false);
    sdk.OpenClass(DesktopSdkSimulation::kSdkClass);
    sdk.CallStatic("FetchConfig", {});
    EXPECT_FALSE(sdk.playing());
    // The fetch answers after 30 frames, so by now it has done so and still leaves no last answer.
    Frames(60, sdk);
    EXPECT_FALSE(sdk.lastAnswer());

    sdk.CallStatic("ShowPay", {"pay_ads", "o"});
    Frames(30, sdk);
    const auto play = sdk.playing();
    ASSERT_TRUE(play);
    EXPECT_EQ(play->screen, SimulatedScreen::Payment);
    // 30 of 120 frames have passed, which leaves 2 - 0.5 = 1.5 seconds. The tolerance takes up the
    // rounding of many added steps of 1/60.
    EXPECT_NEAR(play->secondsLeft, 1.5, 1e-9);
    Frames(90, sdk);
    EXPECT_FALSE(sdk.playing());
    // The payment answered at the last of the 90 frames before, so these 12 frames make its age 12
    // / 60 = 0.2 seconds.
    Frames(12, sdk);
    const auto answer = sdk.lastAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->screen, SimulatedScreen::Payment);
    EXPECT_EQ(answer->result, "fail");
    EXPECT_NEAR(answer->ageSeconds, 0.2, 1e-9);
    sdk.CallStatic("FetchConfig", {});
    Frames(60, sdk);
    EXPECT_EQ(sdk.lastAnswer()->screen, SimulatedScreen::Payment) << "a fetch is no answer";
    EXPECT_STREQ(ScreenName(SimulatedScreen::Interstitial), "interstitial");
}

TEST_F(DesktopSdkSimulationTest, AnswersQueriesAndAcceptsOtherMethodsSilently) {
    DesktopSdkSimulation sdk(messages, true);
    sdk.OpenClass(DesktopSdkSimulation::kSdkClass);
    EXPECT_EQ(sdk.CallStaticString("GetOnlineValue", {"Ad_Start"}), "2");
    EXPECT_EQ(sdk.CallStaticString("GetOnlineValue", {"Log_Show"}), "0");
    EXPECT_EQ(sdk.CallStaticString("GetOnlineValue", {"Other"}), "");
    // A number in place of the key gives an empty string, as an unknown key does. That differs
    // from a simulation that is not open, which gives nullopt.
    EXPECT_EQ(sdk.CallStaticString("GetOnlineValue", {7}), "");
    EXPECT_TRUE(sdk.CallStaticBool("isVideoLoaded", {}));
    LogCapture log;
    for (const char* method : {"ShowBanner", "CloseBanner", "LogEvent", "PhoneShake", "Nope"}) {
        sdk.CallStatic(method, {"x", 3});
    }
    Frames(300, sdk);
    EXPECT_TRUE(messages.Drain().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DesktopSdkSimulationTest, DoesNothingBeforeItIsOpenedOrWhenTimeDoesNotMove) {
    DesktopSdkSimulation sdk(messages, true);
    // A call made before opening is dropped and not saved up: opening comes later, and the 300
    // frames bring no answer.
    sdk.CallStatic("ShowVideo", {});
    EXPECT_EQ(sdk.CallStaticString("GetOnlineValue", {"Ad_Start"}), std::nullopt);
    EXPECT_FALSE(sdk.CallStaticBool("isVideoLoaded", {}));
    Frames(300, sdk);
    EXPECT_TRUE(messages.Drain().empty());

    sdk.OpenClass(DesktopSdkSimulation::kSdkClass);
    sdk.CallStatic("ShowVideo", {});
    // None of these steps may move the clock. If the infinite one counted, the video would be past
    // its two seconds at once and its answer would be in the queue.
    for (double strange : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()}) {
        sdk.Tick(strange);
    }
    EXPECT_TRUE(messages.Drain().empty());
}

}  // namespace
}  // namespace engine
