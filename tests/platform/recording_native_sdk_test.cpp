#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/headless/recording_native_sdk.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(RecordingNativeSdk, RecordsEveryCallInOrderWithItsArguments) {
    RecordingNativeSdk sdk;
    ASSERT_TRUE(sdk.OpenClass("com.qorv.general.ad.AdSDK"));
    EXPECT_EQ(sdk.opened(), "com.qorv.general.ad.AdSDK");
    sdk.CallStatic("LogEvent", {"lv_3_start"});
    sdk.CallStatic("PhoneShake", {1, 200});
    sdk.CallStaticString("GetOnlineValue", {"Ad_Start"});
    sdk.CallStaticBool("isVideoLoaded", {});
    // The text form puts quotes around a string but does not escape those inside it, so it is
    // meant for reading and comparing, not for parsing back.
    sdk.CallStatic("LogEvent", {"e", "{\"a\":\"b\"}", 3});

    EXPECT_THAT(sdk.CallTexts(), ElementsAre(R"(LogEvent("lv_3_start"))", "PhoneShake(1, 200)",
                                             R"(GetOnlineValue("Ad_Start"))", "isVideoLoaded()",
                                             R"(LogEvent("e", "{"a":"b"}", 3))"));
    // Calls of different kinds share one index: 2 is the third call made, the one that asked for a
    // string.
    EXPECT_EQ(sdk.calls()[2].result, RecordingNativeSdk::Result::String);
    EXPECT_EQ(sdk.calls()[3].result, RecordingNativeSdk::Result::Bool);
    EXPECT_EQ(sdk.CountCalls("LogEvent"), 2);
    // Arguments keep their Java types: the int is not a text.
    EXPECT_EQ(std::get<int>(sdk.calls()[1].args[0]), 1);
}

TEST(RecordingNativeSdk, AnswersFromItsTables) {
    RecordingNativeSdk sdk;
    // An answer tied to an argument wins over the one for the whole method: "Ad_Start" gives "5",
    // while "Log_Show" and an empty argument list fall back to "any".
    sdk.SetStringAnswer("GetOnlineValue", "Ad_Start", "5");
    sdk.SetStringAnswer("GetOnlineValue", std::string("any"));
    // Reads the same as a method that was never set; an unset bool answers false.
    sdk.SetStringAnswer("Nothing", std::nullopt);
    sdk.SetBoolAnswer("isVideoLoaded", true);

    EXPECT_EQ(sdk.CallStaticString("GetOnlineValue", {"Ad_Start"}), "5");
    EXPECT_EQ(sdk.CallStaticString("GetOnlineValue", {"Log_Show"}), "any");
    EXPECT_EQ(sdk.CallStaticString("GetOnlineValue", {}), "any");
    EXPECT_EQ(sdk.CallStaticString("Nothing", {}), std::nullopt);
    EXPECT_EQ(sdk.CallStaticString("Unset", {}), std::nullopt);
    EXPECT_TRUE(sdk.CallStaticBool("isVideoLoaded", {}));
    EXPECT_FALSE(sdk.CallStaticBool("Unset", {}));
}

TEST(RecordingNativeSdk, CanBeToldThatOpeningFails) {
    RecordingNativeSdk sdk;
    sdk.SetOpenFails(true);
    EXPECT_FALSE(sdk.OpenClass("com.qorv.general.ad.AdSDK"));
    EXPECT_FALSE(sdk.OpenCurrentActivity());
    EXPECT_FALSE(sdk.IsOpen());
    // Failed attempts leave no name behind, and once failing is switched off the same object can
    // be opened.
    EXPECT_EQ(sdk.opened(), "");
    sdk.SetOpenFails(false);
    EXPECT_TRUE(sdk.OpenCurrentActivity());
    // An activity is opened without a class name, so a fixed marker stands in its place.
    EXPECT_EQ(sdk.opened(), "<current activity>");
}

}  // namespace
}  // namespace engine
