/*
 * Checks what AdManager hands to the native SDK and what it logs for events, banners, vibration
 * and the video query. The tests boot a bridge through the fixture, call it, and compare the
 * newest recorded SDK call with the newest bridge log line. Order matters, because booting sends
 * calls and writes lines of its own before the call under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/ad_manager_fixture.h"

namespace {

TEST_F(AdManagerTest, TheLevelStartEventCarriesOnlyItsName) {
    AdManager& bridge = Boot();
    bridge.LogEvent("lv_" + std::to_string(3) + "_start", std::nullopt, StageType::FireBaseAndUM);
    ASSERT_EQ(env.sdk.calls().back().method, "LogEvent");
    // Without parameters both the JSON text and the stage type are left out, so FireBaseAndUM does
    // not show up in the call.
    EXPECT_EQ(env.sdk.calls().back().args.size(), 1u);
    EXPECT_EQ(Calls().back(), "LogEvent(\"lv_3_start\")");
    EXPECT_EQ(BridgeLines().back(), "LogEvent lv_3_start");
}

TEST_F(AdManagerTest, AnEventWithParametersSendsCompactJsonAndItsStageType) {
    AdManager& bridge = Boot();
    bridge.LogEvent("shop", AdManager::EventParams{{"item", "pig"}, {"price", "5"}},
                    StageType::OnlyUM);
    // The stage type goes out as a number, here 2 for OnlyUM, while the log line has the name and
    // JSON but no stage type.
    EXPECT_EQ(Calls().back(), R"(LogEvent("shop", "{"item":"pig","price":"5"}", 2))");
    EXPECT_EQ(BridgeLines().back(), R"(LogEvent shop {"item":"pig","price":"5"})");
}

TEST_F(AdManagerTest, ParametersThatCannotBeWrittenAreLoggedAndNotSent) {
    AdManager& bridge = Boot();
    const int before = env.sdk.CountCalls("LogEvent");
    // The bytes ff fe are not valid UTF-8, so no JSON text can be made of them. The failure has to
    // end in a log line and must not reach the game code as an exception.
    EXPECT_NO_THROW(bridge.LogEvent("shop", AdManager::EventParams{{"item", "\xff\xfe"}},
                                    StageType::FireBaseAndUM));
    EXPECT_EQ(env.sdk.CountCalls("LogEvent"), before);
    EXPECT_TRUE(log.Contains("not sent"));
}

TEST_F(AdManagerTest, WithAdsOffEventsAreNeitherSentNorLogged) {
    AdManager& bridge = Boot(Platform::NoAD);
    // Booting with ads off writes lines of its own, which would hide whether the two events below
    // add any.
    log.Clear();
    bridge.LogEvent("lv_1_start", std::nullopt, StageType::FireBaseAndUM);
    bridge.LogEvent("shop", AdManager::EventParams{{"a", "b"}}, StageType::OnlyFireBase);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdManagerTest, OtherCallsUseTheirJavaNamesAndSkipWithoutABridgeObject) {
    struct Case {
        const char* name;
        std::function<void(AdManager&)> call;
        const char* sent;    // with the bridge object
        const char* logged;  // in every case
        bool sentWithAdsOff;
    };
    // The sent name and the logged name can differ: ShowAssess goes out as showGooglePlayAssess
    // but is logged as ShowAssess, while ShowSplash is both sent and logged as showSplash.
    const Case cases[] = {
        {"banner", [](AdManager& b) { b.ShowBanner("top"); }, "ShowBanner(\"top\")", "ShowBanner",
         false},
        {"close", [](AdManager& b) { b.CloseBanner(); }, "CloseBanner()", "CloseBanner", false},
        {"assess", [](AdManager& b) { b.ShowAssess(); }, "showGooglePlayAssess()", "ShowAssess",
         false},
        {"splash", [](AdManager& b) { b.ShowSplash(); }, "showSplash()", "showSplash", false},
        {"version", [](AdManager& b) { b.SetConfigVersion("v2"); }, "SetConfigVersion(\"v2\")",
         "SetConfigVersion v2", false},
        {"shake", [](AdManager& b) { b.PhoneShake(200); }, "PhoneShake(200)", "PhoneShake 200",
         false},
        {"shake2", [](AdManager& b) { b.PhoneShake(1, 300); }, "PhoneShake(1, 300)",
         "PhoneShake 1 300", false},
    };
    AdManager& bridge = Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call(bridge);
        EXPECT_EQ(Calls().back(), c.sent);
        EXPECT_EQ(BridgeLines().back(), c.logged);
    }

    // With ads off there is no bridge object: the same calls only log.
    ServiceWorld off;
    // Set before I() is called, as Boot() does. The fixture's destructor puts GooglePlay back for
    // the next test.
    AdManager::defaultPlatform = Platform::NoAD;
    AdManager& noAds = *AdManager::I();
    noAds.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call(noAds);
        EXPECT_EQ(BridgeLines().back(), c.logged);
    }
    // Looks at the second world's SDK, since env.sdk still holds the calls of the first loop.
    EXPECT_TRUE(off.sdk.calls().empty());
}

TEST_F(AdManagerTest, TheFirstPhoneShakeNeedsAdsOnAndTheSecondDoesNot) {
    // Ads switched off later in the run, with the bridge object still open.
    AdManager& bridge = Boot();
    bridge.ad = false;
    bridge.PhoneShake(200);
    bridge.PhoneShake(1, 300);
    // Of the two calls only the one with two arguments went out: the short form looks at the ad
    // flag, the other goes out while the bridge object is open.
    EXPECT_EQ(env.sdk.CountCalls("PhoneShake"), 1);
    EXPECT_EQ(Calls().back(), "PhoneShake(1, 300)");
}

TEST_F(AdManagerTest, VideoLoadedAsksTheSdkOnlyWithAdsOn) {
    // The SDK is told to answer false, so the true seen below with ads off must come from
    // AdManager itself.
    env.sdk.SetBoolAnswer("isVideoLoaded", false);
    AdManager& bridge = Boot();
    EXPECT_FALSE(bridge.IsVideoLoaded());
    EXPECT_EQ(Calls().back(), "isVideoLoaded()");
    bridge.ad = false;
    EXPECT_TRUE(bridge.IsVideoLoaded());
    EXPECT_EQ(env.sdk.CountCalls("isVideoLoaded"), 1);
}

}  // namespace
