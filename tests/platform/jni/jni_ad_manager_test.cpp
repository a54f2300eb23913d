/*
 * Checks what the ad bridge asks of Java and what it does with the answers, from start-up and
 * online values to videos, payments and interstitials. A test scripts the double, boots the bridge
 * for a platform and makes a request; DeliverAnswers then waits for the Java threads and steps the
 * world once, and that step is where the callbacks run. The double's call record shows what went
 * out and in which order, while callbacks, the bridge's fields and the log show what came back.
 * Google Play goes through the SDK class and HMS through the current activity's class.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "jni_fixture.h"
#include "services/ad_manager.h"

// The game's bridge driven through the JNI door against the Java double of the SDK class:
// every request is a real static Java call, every answer comes from a Java thread through
// NativeBridge.sendMessage and the frame's message point.
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

class JniAdManagerTest : public JniTest {
  protected:
    JniWorld env{vm};

    // The default platform is static and outlives the test, so a test that chose HMS has to put it
    // back for the next one.
    ~JniAdManagerTest() override { AdManager::defaultPlatform = Platform::GooglePlay; }

    AdManager& Boot(Platform platform = Platform::GooglePlay) {
        // Set before the bridge is fetched and initialised, so that the choice is in place
        // whichever step reads it.
        AdManager::defaultPlatform = platform;
        AdManager& bridge = *AdManager::I();
        bridge.Init();
        env.Step();
        return bridge;
    }
    // Waits for the double's answers to be queued, then runs the frame that delivers them.
    void DeliverAnswers() {
        // A failed ASSERT leaves only this helper: the frame is not run, but the calling test goes
        // on to its own checks.
        ASSERT_TRUE(AnswersSent());
        env.Step();
    }
    std::vector<std::string> BridgeLines() const {
        static const std::string prefix = "【AdManager】";
        std::vector<std::string> lines;
        for (const std::string& line : log.lines()) {
            // Keeps the bridge's lines alone and cuts the prefix, so "【AdManager】Ad_Start : 5" is
            // returned as "Ad_Start : 5".
            if (line.starts_with(prefix))
                lines.push_back(line.substr(prefix.size()));
        }
        return lines;
    }
};

TEST_F(JniAdManagerTest, StartUpShowsTheBannerAndReadsTheFetchedOnlineValues) {
    // Scripted before the bridge boots, so the values are ready when it asks. 5 differs from the 2
    // that Ad_Start holds when nothing is read, as the HMS test shows.
    script.CallStatic("setOnlineValue", {std::string("Ad_Start"), std::string("5")});
    script.CallStatic("setOnlineValue", {std::string("Log_Show"), std::string("1")});
    AdManager& bridge = Boot();
    EXPECT_EQ(bridge.jo, &env.sdk);
    EXPECT_TRUE(bridge.ad);
    env.StepSeconds(3);  // DelayGetConfig sends FetchConfig; the double answers from a thread
    DeliverAnswers();
    EXPECT_THAT(JavaCalls(),
                ElementsAre("ShowBanner(\"down\")", "FetchConfig()", "GetOnlineValue(\"Ad_Start\")",
                            "GetOnlineValue(\"Log_Show\")"));
    EXPECT_EQ(bridge.Ad_Start, 5);
    EXPECT_EQ(bridge.Log_Show, 1);
    EXPECT_THAT(BridgeLines(), IsSupersetOf({"AfterFetchConfig success", "Ad_Start : 5",
                                             "Log_Show : 1", "AfterGetValue"}));
}

TEST_F(JniAdManagerTest, AVideoAnsweredFromAJavaThreadPaysOnceOnTheMainThreadAtTheNextFrame) {
    AdManager& bridge = Boot();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> paidOn;
    std::vector<std::uint64_t> paidAtFrame;
    bridge.ShowVideo([&] {
        paidOn.push_back(std::this_thread::get_id());
        paidAtFrame.push_back(env.world.time().frameCount);
        engine::Log::Line(
            "test: reward paid at frame " + std::to_string(paidAtFrame.back()) +
            (paidOn.back() == mainThread ? " on the main thread" : " OFF the main thread"));
    });
    // Waits without stepping, unlike DeliverAnswers, so that the test can look at the moment when
    // the answer has arrived but no frame has run.
    ASSERT_TRUE(AnswersSent());
    engine::Log::Line("test: answer queued by Java thread " + SenderThreads().at(0) +
                      " after frame " + std::to_string(env.world.time().frameCount));
    EXPECT_THAT(SenderThreads(), ElementsAre(testing::StartsWith("sdk-answer-")));
    EXPECT_TRUE(paidOn.empty());  // the answer waits in the queue for the frame
    // Read right before the step. If the count stands at 8 here, the reward must note 9: the count
    // has already moved on when the message is delivered.
    const std::uint64_t frame = env.world.time().frameCount;
    env.Step();
    ASSERT_EQ(paidOn.size(), 1u);
    EXPECT_EQ(paidOn[0], mainThread);
    EXPECT_EQ(paidAtFrame[0], frame + 1);
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    // Half a second more, to show that the same answer is not paid again on a later frame.
    env.Step(30);
    EXPECT_EQ(paidOn.size(), 1u);
    EXPECT_THAT(JavaCalls(), ElementsAre("ShowBanner(\"down\")", "ShowVideo()"));
}

TEST_F(JniAdManagerTest, AVideoAnswerSentTwiceStillPaysOnce) {
    script.CallStatic("setAnswerRepeats", {std::string("AfterPlayVideo"), 2});
    AdManager& bridge = Boot();
    int rewards = 0;
    bridge.ShowVideo([&] { ++rewards; });
    DeliverAnswers();
    engine::Log::Line("test: rewards paid for two answers: " + std::to_string(rewards));
    EXPECT_EQ(rewards, 1);
    // Shows that Java did send two answers, so the single reward comes from the bridge ignoring
    // the second and not from a second one that never arrived.
    EXPECT_EQ(SenderThreads().size(), 2u);
    EXPECT_EQ(LogCount("【AdManager】AfterPlayVideosuccess"), 2);
    EXPECT_TRUE(log.Contains("no video is waiting for an answer; ignored"));
}

TEST_F(JniAdManagerTest, AFailedVideoGivesNothingAndResumesTheMusic) {
    script.CallStatic("setAnswer", {std::string("AfterPlayVideo"), std::string("fail")});
    AdManager& bridge = Boot();
    int rewards = 0;
    bridge.ShowVideo([&] { ++rewards; });
    // Stands at 1 while the video is up; the failed answer must bring it back to 0 just as a
    // successful one does.
    EXPECT_EQ(bridge.emitPauseAudio, 1);
    DeliverAnswers();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    EXPECT_TRUE(log.Contains("【AdManager】AfterPlayVideofail"));
}

TEST_F(JniAdManagerTest, APaymentIsAnsweredWithItsOrderAndOnlySuccessLogsThePaymentEvent) {
    struct Case {
        const char* status;
        bool result;
    };
    AdManager& bridge = Boot();
    for (const Case c : {Case{"success", true}, Case{"cancel", false}}) {
        SCOPED_TRACE(c.status);
        // Empties the call record, in which booting has left ShowBanner, so each case can compare
        // the whole list. The answer is scripted after it.
        script.CallStatic("reset", {});
        script.CallStatic("setAnswer", {std::string("AfterPay"), std::string(c.status)});
        // A list and not a single flag, so that a callback that runs twice, or not at all, fails
        // the check too.
        std::vector<bool> results;
        bridge.ShowPay([&](bool ok) { results.push_back(ok); });
        EXPECT_EQ(bridge.emitPauseAudio, 1);
        DeliverAnswers();
        EXPECT_THAT(results, ElementsAre(c.result));
        EXPECT_EQ(bridge.emitPauseAudio, 0);
        // The order is read from the bridge after the payment, because the test does not choose
        // it.
        std::vector<std::string> expected = {"ShowPay(\"pay_ads\", \"" + bridge._order + "\")"};
        if (c.result)
            expected.push_back("LogEvent(\"payment_success\")");
        EXPECT_EQ(JavaCalls(), expected);
    }
}

TEST_F(JniAdManagerTest, InterstitialsGoOutAndTheirEndStartsTheGap) {
    AdManager& bridge = Boot();
    bridge.ShowInterstitial("time");
    EXPECT_EQ(bridge.emitPauseAudio, 1);
    DeliverAnswers();
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    EXPECT_FLOAT_EQ(bridge._gapInter, 20);
    bridge.ShowInterstitial("time");  // inside the gap: nothing
    // Goes out although the gap has just begun: the gap holds back "time" but not "again".
    bridge.ShowInterstitial("again");
    DeliverAnswers();
    EXPECT_THAT(JavaCalls(), ElementsAre("ShowBanner(\"down\")", "ShowInterstitial(\"time\")",
                                         "ShowInterstitial(\"again\")"));
    // The request held back by the gap must not have paused the music either, as no answer would
    // come to resume it.
    EXPECT_EQ(bridge.emitPauseAudio, 0);
}

// Each of the bridge's other Java methods, found by the signature its arguments make.
TEST_F(JniAdManagerTest, EventsRatingVibrationAndTheOtherCallsReachTheirJavaMethods) {
    script.CallStatic("setVideoLoaded", {0});
    AdManager& bridge = Boot();
    bridge.LogEvent("lv_3_start");
    // The parameters reach Java as one JSON text and the stage type as the int 2, which selects
    // the Java method with three parameters.
    bridge.LogEvent("关卡信息", AdManager::EventParams{{"关卡", "3"}, {"emoji", "🎮"}},
                    StageType::OnlyUM);
    bridge.ShowAssess();
    bridge.PhoneShake(200);
    bridge.PhoneShake(2, 300);
    EXPECT_FALSE(bridge.IsVideoLoaded());
    bridge.SetConfigVersion("1.0.3");
    bridge.ShowSplash();
    bridge.CloseBanner();
    EXPECT_THAT(JavaCalls(),
                ElementsAre("ShowBanner(\"down\")", "LogEvent(\"lv_3_start\")",
                            "LogEvent(\"关卡信息\", \"{\"关卡\":\"3\",\"emoji\":\"🎮\"}\", 2)",
                            "showGooglePlayAssess()", "PhoneShake(200)", "PhoneShake(2, 300)",
                            "isVideoLoaded()", "SetConfigVersion(\"1.0.3\")", "showSplash()",
                            "CloseBanner()"));
    // Arguments that fit no Java method are logged and skipped without a failure, so the log has
    // to be checked for them.
    EXPECT_FALSE(log.Contains("has no static method"));
}

TEST_F(JniAdManagerTest, AThrowingJavaMethodIsLoggedAndTheGameGoesOn) {
    AdManager& bridge = Boot();
    script.CallStatic("throwOnNext", {std::string("ShowInterstitial"), std::string("no fill")});
    bridge.ShowInterstitial("again");
    env.Step(10);
    EXPECT_TRUE(
        log.Contains("JNI: com.qorv.general.ad.AdSDK.ShowInterstitial(Ljava/lang/String;)V "
                     "threw java.lang.IllegalStateException: no fill"));
    EXPECT_EQ(bridge.emitPauseAudio, 0) << "no answer will come: the music is not left paused";
    // Later calls work as before.
    int rewards = 0;
    bridge.ShowVideo([&] { ++rewards; });
    DeliverAnswers();
    EXPECT_EQ(rewards, 1);
    EXPECT_THAT(JavaCalls(),
                ElementsAre("ShowBanner(\"down\")", "ShowInterstitial(\"again\")", "ShowVideo()"));
}

TEST_F(JniAdManagerTest, HmsCallsTheCurrentActivitysClassAndReadsNoOnlineValues) {
    // The activity has to exist before the bridge boots, or ads are turned off as in the next
    // test. The 9 below is there to be ignored: Ad_Start must still be 2 at the end.
    script.CallStatic("setActivity", {1});
    script.CallStatic("setOnlineValue", {std::string("Ad_Start"), std::string("9")});
    AdManager& bridge = Boot(Platform::HMS);
    EXPECT_TRUE(bridge.ad);
    env.StepSeconds(3);
    DeliverAnswers();
    // The "activity " prefix marks calls that arrived at the activity's class and not at the SDK
    // class.
    EXPECT_THAT(JavaCalls(),
                ElementsAre("activity ShowBanner(\"down\")", "activity FetchConfig()"));
    EXPECT_EQ(bridge.Ad_Start, 2);
    EXPECT_TRUE(log.Contains("【AdManager】AfterGetValue"));
}

TEST_F(JniAdManagerTest, HmsWithoutACurrentActivityTurnsAdsOff) {
    AdManager& bridge = Boot(Platform::HMS);
    EXPECT_FALSE(bridge.ad);
    EXPECT_EQ(bridge.jo, nullptr);
    EXPECT_TRUE(
        log.Contains("no current activity in com.inkbrawl.test.HostPlayer.currentActivity"));
    int rewards = 0;
    // With ads off the reward is paid inside the call: no frame is stepped and Java is not called
    // before the check.
    bridge.ShowVideo([&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(JavaCallCount(), 0);
}

}  // namespace
