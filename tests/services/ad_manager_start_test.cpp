/*
 * Covers the start of AdManager: opening the native side for a platform, the first banner, the
 * config request and the online values. Init opens the SDK, and the native side replies through
 * env.Answer, which delivers a named message to the AdManager object. A success answer leads to
 * reading Ad_Start and Log_Show, and if no answer comes within three seconds the bridge sends
 * FetchConfig itself. Tests that loop over cases build a new ServiceWorld each time, so no bridge
 * or recorded call carries over from one case to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/ad_manager_fixture.h"

namespace {

using testing::ElementsAre;

TEST_F(AdManagerTest, GooglePlayOpensTheSdkClassAndShowsTheBannerAtTheBottom) {
    AdManager& bridge = Boot();
    EXPECT_EQ(env.sdk.opened(), "com.qorv.general.ad.AdSDK");
    EXPECT_EQ(bridge.jo, &env.sdk);
    EXPECT_TRUE(bridge.ad);
    // The calls are matched exactly, so the banner is all that booting sends. The log is matched
    // loosely, as other lines may stand between these.
    EXPECT_THAT(Calls(), ElementsAre("ShowBanner(\"down\")"));
    EXPECT_THAT(BridgeLines(),
                testing::IsSupersetOf({"当前场景值-1", "Get jcFalse", "ShowBanner"}));
}

TEST_F(AdManagerTest, ARemoveAdPurchaseFromAnEarlierRunKeepsTheBannerAway) {
    // Stored before Boot(), because the bridge decides about the banner while it boots.
    env.preferences.SetInt("IsPayRemoveAd", 1);
    AdManager& bridge = Boot();
    EXPECT_TRUE(bridge.IsPayRemoveAd());
    EXPECT_EQ(env.sdk.CountCalls("ShowBanner"), 0);
}

TEST_F(AdManagerTest, InitRunsOnce) {
    AdManager& bridge = Boot();
    bridge.Init();
    // Four seconds is past the three-second wait, so a second timer started by the repeated Init
    // would show up as a second FetchConfig.
    env.StepSeconds(4);
    EXPECT_EQ(env.sdk.CountCalls("ShowBanner"), 1);
    EXPECT_EQ(env.sdk.CountCalls("FetchConfig"), 1);
}

TEST_F(AdManagerTest, FetchConfigGoesOutOnlyWhenNoAnswerCameWithinThreeSeconds) {
    Boot();
    // Just short of the wait. The next 0.2 seconds take the clock to about 3.1, where the request
    // goes out, and the last ten show that it is not repeated.
    env.StepSeconds(2.9);
    EXPECT_EQ(env.sdk.CountCalls("FetchConfig"), 0);
    env.StepSeconds(0.2);
    EXPECT_EQ(env.sdk.CountCalls("FetchConfig"), 1);
    env.StepSeconds(10);
    EXPECT_EQ(env.sdk.CountCalls("FetchConfig"), 1);
}

TEST_F(AdManagerTest, AnEarlyConfigAnswerCancelsTheFetch) {
    Boot();
    env.StepSeconds(1);
    // A failed answer is still an answer: it cancels the pending fetch, but no values are read and
    // AfterGetValue is not reached.
    env.Answer("AfterFetchConfig", "fail");
    env.StepSeconds(5);
    EXPECT_EQ(env.sdk.CountCalls("FetchConfig"), 0);
    EXPECT_EQ(env.sdk.CountCalls("GetOnlineValue"), 0);
    EXPECT_TRUE(log.Contains("【AdManager】AfterFetchConfig fail"));
    EXPECT_FALSE(log.Contains("AfterGetValue"));
}

TEST_F(AdManagerTest, NativeTextIsLoggedWholeWithControlCharactersMasked) {
    Boot();
    const std::string longTail(100, 'x');
    // The newline and the tab turn into one question mark each, and the hundred trailing letters
    // show that long text is not cut.
    env.Answer("AfterFetchConfig", "fail\n\tnow" + longTail);
    EXPECT_TRUE(log.Contains("【AdManager】AfterFetchConfig fail??now" + longTail));
}

TEST_F(AdManagerTest, OnlineValuesAreReadAsWholeNumbersAndAnythingElseIsZero) {
    struct Case {
        std::optional<std::string> answer;
        int value;
    };
    // Space around the number and a leading sign are accepted, so " 12\n" gives 12. The whole text
    // must be a number: "12abc" gives 0, not 12. A value too large for an int gives 0 instead of
    // wrapping, and so does a missing answer.
    const Case cases[] = {{"7", 7},   {"-3", -3},       {" 12\n", 12}, {"+4", 4},
                          {"", 0},    {"abc", 0},       {"12abc", 0},  {"99999999999", 0},
                          {"1.5", 0}, {std::nullopt, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("<none>"));
        ServiceWorld world;
        world.sdk.SetStringAnswer("GetOnlineValue", "Ad_Start", c.answer);
        // This value is good in every case, so a bad Ad_Start must not keep the next value from
        // being read.
        world.sdk.SetStringAnswer("GetOnlineValue", "Log_Show", "1");
        AdManager& bridge = *AdManager::I();
        bridge.Init();
        world.Answer("AfterFetchConfig", "success");
        EXPECT_EQ(bridge.Ad_Start, c.value);
        EXPECT_EQ(bridge.Log_Show, 1);
    }
}

TEST_F(AdManagerTest, ASuccessfulConfigAnswerReadsAndLogsBothValues) {
    env.sdk.SetStringAnswer("GetOnlineValue", "Ad_Start", "5");
    env.sdk.SetStringAnswer("GetOnlineValue", "Log_Show", "1");
    Boot();
    // Drops the boot lines, so that the full sequence after the answer can be compared below.
    log.Clear();
    env.Answer("AfterFetchConfig", "success");
    EXPECT_THAT(Calls(), testing::IsSupersetOf(
                             {"GetOnlineValue(\"Ad_Start\")", "GetOnlineValue(\"Log_Show\")"}));
    EXPECT_THAT(BridgeLines(), ElementsAre("AfterFetchConfig success", "GetOnlineValue Ad_Start 5",
                                           "Ad_Start 5", "GetOnlineValue Log_Show 1", "Log_Show 1",
                                           "Ad_Start : 5", "Log_Show : 1", "AfterGetValue"));
}

TEST_F(AdManagerTest, HmsUsesTheCurrentActivityAndReadsNoOnlineValues) {
    // A ready answer of 9 would show in the fields if it were read. Ad_Start at 2 and Log_Show at
    // 0 prove that it was not.
    env.sdk.SetStringAnswer("GetOnlineValue", "9");
    AdManager& bridge = Boot(Platform::HMS);
    EXPECT_EQ(env.sdk.opened(), "<current activity>");
    env.Answer("AfterFetchConfig", "success");
    EXPECT_EQ(env.sdk.CountCalls("GetOnlineValue"), 0);
    EXPECT_EQ(bridge.Ad_Start, 2);
    EXPECT_EQ(bridge.Log_Show, 0);
    EXPECT_TRUE(log.Contains("【AdManager】AfterGetValue"));
}

TEST_F(AdManagerTest, WithoutAdsTheConfigIsDoneAtOnceAndNothingIsSent) {
    for (const Platform platform : {Platform::NoAD, Platform::AppStore}) {
        SCOPED_TRACE(static_cast<int>(platform));
        engine::LogCapture lines;
        ServiceWorld world;
        AdManager::defaultPlatform = platform;
        AdManager& bridge = *AdManager::I();
        bridge.Init();
        // Longer than the three-second wait, so a FetchConfig sent late would be caught too.
        world.StepSeconds(5);
        EXPECT_FALSE(bridge.ad);
        EXPECT_EQ(bridge.jo, nullptr);
        const int noAd = lines.Find("【AdManager】No Ad");
        // Each search begins at the previous hit, so rising indexes prove the order No Ad,
        // AfterFetchConfig success, AfterGetValue.
        const int fetched = lines.Find("【AdManager】AfterFetchConfig success", noAd);
        ASSERT_GE(noAd, 0);
        ASSERT_GT(fetched, noAd);
        EXPECT_GT(lines.Find("【AdManager】AfterGetValue", fetched), fetched);
        EXPECT_EQ(world.sdk.opened(), "");
        EXPECT_TRUE(world.sdk.calls().empty());
    }
}

TEST_F(AdManagerTest, ABridgeThatCannotBeOpenedTurnsAdsOffWithoutStoppingTheGame) {
    for (const Platform platform : {Platform::GooglePlay, Platform::HMS}) {
        SCOPED_TRACE(static_cast<int>(platform));
        engine::LogCapture lines;
        ServiceWorld world;
        world.sdk.SetOpenFails(true);
        AdManager::defaultPlatform = platform;
        AdManager& bridge = *AdManager::I();
        EXPECT_NO_THROW(bridge.Init());
        world.StepSeconds(5);
        EXPECT_FALSE(bridge.ad);
        EXPECT_EQ(bridge.Log_Show, 1);
        EXPECT_TRUE(lines.Contains("could not be opened"));
        // A failed opening also ends with ads off, but by its own path: it logs its own line and
        // not the one for platforms without ads.
        EXPECT_FALSE(lines.Contains("No Ad"));
        EXPECT_TRUE(world.sdk.calls().empty());

        int rewards = 0;
        // The count is checked right after the call with no step between, so the reward has to run
        // inside ShowVideo.
        bridge.ShowVideo([&] { ++rewards; });
        EXPECT_EQ(rewards, 1);  // with ads off a video rewards at once
    }
}

TEST_F(AdManagerTest, TheBridgeTakesTheNameTheNativeSideAnswersTo) {
    // Made under another name on purpose. Native messages are addressed by object name, so without
    // the renaming the answer below would find no receiver.
    engine::SceneObject& object = env.world.CreateObject("Bridge");
    object.AddComponent<AdManager>();
    env.Step();
    EXPECT_EQ(object.name(), "AdManager");
    env.Answer("AfterFetchConfig", "success");
    EXPECT_TRUE(log.Contains("【AdManager】AfterFetchConfig success"));
}

TEST_F(AdManagerTest, OnlyTheFourCallbacksAreTakenByName) {
    AdManager& bridge = Boot();
    for (const char* method :
         {"AfterFetchConfig", "AfterPlayInterstitial", "AfterPlayVideo", "AfterPay"}) {
        // The result tells whether the method name is known, not whether the text made sense: "x"
        // is taken by all four.
        EXPECT_TRUE(bridge.OnMessage(method, "x")) << method;
    }
    EXPECT_FALSE(bridge.OnMessage("ShowVideo", "success"));
    // Names are matched with their case, so this is not AfterPay.
    EXPECT_FALSE(bridge.OnMessage("afterpay", "success"));
    env.Answer("Unknown", "");
    EXPECT_TRUE(log.Contains("native message Unknown to \"AdManager\" has no receiver"));
}

}  // namespace
