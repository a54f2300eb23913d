/*
 * Checks the JNI door itself against a real JVM: how it builds signatures, finds classes and
 * methods, turns results into C++ values and recovers from Java exceptions. Two doors are in use,
 * one that scripts the double and reads its records, and one under test that is opened on the SDK
 * class or on the current activity. Failures are expected to end in a log line and an empty
 * result, never in a pending exception, so many tests make a good call after the bad one. The last
 * tests load the door heavily and prove that the JVM's own warnings are captured.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "jni_fixture.h"
#include "platform/jni/jni_native_sdk.h"
#include "platform/jni/jni_thread_env.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The door on the SDK double's class, as the game opens it.
class JniDoorTest : public JniTest {
  protected:
    // Separate from script, which stays open on the double: a test can close or reopen this door
    // and still read the call record.
    engine::JniNativeSdk door{vm};
    JniDoorTest() { EXPECT_TRUE(door.OpenClass(kSdkClass)); }
};

// The signature follows from the C++ argument types alone, so 200 and "200" look for different
// Java methods. The result type goes last, after the closing bracket.
TEST(JniSignatureTest, ArgumentsAndResultMakeTheJavaSignature) {
    EXPECT_EQ(engine::JniSignature({}, "V"), "()V");
    EXPECT_EQ(engine::JniSignature({std::string("k")}, "Ljava/lang/String;"),
              "(Ljava/lang/String;)Ljava/lang/String;");
    EXPECT_EQ(engine::JniSignature({std::string("n"), std::string("{}"), 3}, "V"),
              "(Ljava/lang/String;Ljava/lang/String;I)V");
    EXPECT_EQ(engine::JniSignature({1, 200}, "Z"), "(II)Z");
}

TEST_F(JniDoorTest, CallsReachTheJavaMethodOfTheirSignatureWithTheirArguments) {
    script.CallStatic("setOnlineValue", {std::string("Ad_Start"), std::string("5")});
    script.CallStatic("setVideoLoaded", {0});
    door.CallStatic("ShowBanner", {std::string("down")});
    // Two Java methods share this name; the number of ints passed here and in the next call picks
    // between them.
    door.CallStatic("PhoneShake", {200});
    door.CallStatic("PhoneShake", {2, 300});
    door.CallStatic("LogEvent", {std::string("lv_3_start")});
    door.CallStatic("LogEvent", {std::string("关卡"), std::string("{\"a\":\"🎮\"}"), 2});
    EXPECT_EQ(door.CallStaticString("GetOnlineValue", {std::string("Ad_Start")}), "5");
    // A key that was never set gives nullopt and not an empty string.
    EXPECT_EQ(door.CallStaticString("GetOnlineValue", {std::string("nothing")}), std::nullopt);
    EXPECT_FALSE(door.CallStaticBool("isVideoLoaded", {}));
    // The flag is switched between two calls, so a door that gave one fixed result would fail one
    // of them.
    script.CallStatic("setVideoLoaded", {1});
    EXPECT_TRUE(door.CallStaticBool("isVideoLoaded", {}));
    EXPECT_THAT(JavaCalls(),
                ElementsAre("ShowBanner(\"down\")", "PhoneShake(200)", "PhoneShake(2, 300)",
                            "LogEvent(\"lv_3_start\")", "LogEvent(\"关卡\", \"{\"a\":\"🎮\"}\", 2)",
                            "GetOnlineValue(\"Ad_Start\")", "GetOnlineValue(\"nothing\")",
                            "isVideoLoaded()", "isVideoLoaded()"));
}

TEST_F(JniDoorTest, AMissingClassLeavesTheDoorClosedAndItsCallsDoNothing) {
    // The fixture has already opened this door on the SDK class. A failed open must close it and
    // not leave it on the old class, which is why the calls below may not reach Java.
    EXPECT_FALSE(door.OpenClass("com.qorv.general.ad.NoSuchSdk"));
    EXPECT_FALSE(door.IsOpen());
    EXPECT_TRUE(
        log.Contains("JNI: FindClass com.qorv.general.ad.NoSuchSdk threw "
                     "java.lang.NoClassDefFoundError: com/qorv/general/ad/NoSuchSdk"));
    EXPECT_TRUE(log.Contains("no Java class com.qorv.general.ad.NoSuchSdk"));
    door.CallStatic("ShowBanner", {std::string("down")});
    EXPECT_EQ(door.CallStaticString("GetOnlineValue", {std::string("Ad_Start")}), std::nullopt);
    EXPECT_EQ(JavaCallCount(), 0);
    // The door opens again once it is given a class that exists.
    EXPECT_TRUE(door.OpenClass(kSdkClass));
    door.CallStatic("CloseBanner", {});
    EXPECT_THAT(JavaCalls(), ElementsAre("CloseBanner()"));
}

TEST_F(JniDoorTest, AMissingMethodOrSignatureIsLoggedAndSkipped) {
    struct Case {
        const char* label;
        // Kept as a function because the loop runs it twice, once for the first lookup and once
        // for the remembered miss.
        std::function<void()> call;
        const char* logged;
    };
    // A method is found only if its name, argument types, argument count and result type all fit.
    // Each row breaks one of these and names the signature that the log must show.
    const Case cases[] = {
        {"no such name", [&] { door.CallStatic("ShowRainbow", {}); },
         "com.qorv.general.ad.AdSDK has no static method ShowRainbow()V"},
        {"void method asked for a String",
         [&] { EXPECT_EQ(door.CallStaticString("ShowBanner", {std::string("x")}), std::nullopt); },
         "has no static method ShowBanner(Ljava/lang/String;)Ljava/lang/String;"},
        {"int where Java takes a String", [&] { door.CallStatic("ShowBanner", {7}); },
         "has no static method ShowBanner(I)V"},
        {"one argument too many", [&] { EXPECT_FALSE(door.CallStaticBool("isVideoLoaded", {1})); },
         "has no static method isVideoLoaded(I)Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The counts below are exact, so lines from the case before have to go first.
        log.Clear();
        c.call();
        EXPECT_EQ(LogCount(c.logged), 1);
        EXPECT_EQ(LogCount("java.lang.NoSuchMethodError"), 1);
        c.call();  // known to be missing now: skipped without asking the JVM again
        // Counted on from the first call: the door's own line goes from 1 to 2, while the JVM's
        // error stays at 1 because no second lookup was made.
        EXPECT_EQ(LogCount(c.logged), 2);
        EXPECT_EQ(LogCount("java.lang.NoSuchMethodError"), 1);
    }
    EXPECT_EQ(JavaCallCount(), 0);
    door.CallStatic("ShowBanner", {std::string("down")});
    EXPECT_THAT(JavaCalls(), ElementsAre("ShowBanner(\"down\")"));
}

TEST_F(JniDoorTest, AThrowingJavaMethodIsLoggedWithClassMethodAndMessageAndCleared) {
    // The message is in Chinese so that the text conversion is tested on the way into the log as
    // well.
    script.CallStatic("throwOnNext",
                      {std::string("GetOnlineValue"), std::string("配置服务不可用")});
    EXPECT_EQ(door.CallStaticString("GetOnlineValue", {std::string("Ad_Start")}), std::nullopt);
    EXPECT_TRUE(log.Contains(
        "JNI: com.qorv.general.ad.AdSDK.GetOnlineValue(Ljava/lang/String;)Ljava/lang/String; "
        "threw java.lang.IllegalStateException: 配置服务不可用"));
    // Nothing left pending: the next calls work (and -Xcheck:jni stays quiet).
    script.CallStatic("setOnlineValue", {std::string("Ad_Start"), std::string("4")});
    EXPECT_EQ(door.CallStaticString("GetOnlineValue", {std::string("Ad_Start")}), "4");
}

TEST_F(JniDoorTest, AnExceptionWhoseMessageThrowsTooIsStillLoggedAndCleared) {
    // Reading this exception's message throws again. Both exceptions have to be cleared, or the
    // CloseBanner call would start with one still pending.
    script.CallStatic("throwBrokenOnNext", {std::string("ShowVideo")});
    door.CallStatic("ShowVideo", {});
    EXPECT_TRUE(
        log.Contains("JNI: com.qorv.general.ad.AdSDK.ShowVideo()V threw "
                     "com.inkbrawl.test.SdkDouble$BrokenException: (no message)"));
    door.CallStatic("CloseBanner", {});
    EXPECT_EQ(JavaCalls().back(), "CloseBanner()");
}

TEST_F(JniDoorTest, CallsFromAnotherThreadAttachItAndItIsDetachedWhenItEnds) {
    std::optional<std::string> inside;
    // Both calls run on the one worker thread, the second asking Java for the name of the thread
    // it runs on. Its result is read only after join, so it needs no lock.
    std::thread worker([&] {
        door.CallStatic("PhoneShake", {1, 2});
        inside = script.CallStaticString("currentThread", {});
    });
    worker.join();
    EXPECT_EQ(inside, "inkbrawl-native");
    EXPECT_EQ(script.CallStaticString("callThread", {0}), "inkbrawl-native");
    // By now the worker has ended; a thread still attached would be reported as alive here.
    EXPECT_FALSE(script.CallStaticBool("threadAlive", {std::string("inkbrawl-native")}));
    EXPECT_EQ(script.CallStaticString("currentThread", {}), "main");  // this one is not touched
}

TEST_F(JniTest, TheCurrentActivityIsReadFromTheHostPlayersStaticField) {
    struct Case {
        const char* label;
        engine::JavaActivityField field;
        int activity;  // 1: the host has one
        bool opens;
        const char* logged;  // nullptr: nothing
    };
    const engine::JavaActivityField host = TestActivityField();
    const Case cases[] = {
        {"present", host, 1, true, nullptr},
        {"not there yet", host, 0, false, "no current activity in com.inkbrawl.test.HostPlayer"},
        {"wrong field name",
         {host.playerClass, "activity", host.fieldType},
         1,
         false,
         "threw java.lang.NoSuchFieldError: activity"},
        {"no player class",
         {"com.inkbrawl.test.NoPlayer", host.field, host.fieldType},
         1,
         false,
         "FindClass com.inkbrawl.test.NoPlayer threw java.lang.NoClassDefFoundError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        script.CallStatic("reset", {});
        script.CallStatic("setActivity", {c.activity});
        // Cleared after the scripting calls and before the door is built, so that the "present"
        // case can demand an empty log for the opening alone.
        log.Clear();
        engine::JniNativeSdk door(vm, c.field);
        EXPECT_EQ(door.OpenCurrentActivity(), c.opens);
        EXPECT_EQ(door.IsOpen(), c.opens);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
        // Called whether or not the door opened: a closed door must leave the call record empty,
        // an open one must reach the activity's class.
        door.CallStatic("ShowBanner", {std::string("down")});
        EXPECT_EQ(JavaCalls(), c.opens ? std::vector<std::string>{"activity ShowBanner(\"down\")"}
                                       : std::vector<std::string>{});
    }
}

// A hundred thousand calls of every kind from one thread must not pile up local
// references or leave anything unchecked: -Xcheck:jni would say so (checked in TearDown).
TEST_F(JniDoorTest, AHundredThousandCallsLeaveTheCheckedJvmSilent) {
    constexpr int kCalls = 100'000;
    script.CallStatic("setOnlineValue", {std::string("键🎮"), std::string("值𠀀")});
    int answered = 0;
    // Each pass makes four calls, so i grows by four and 25,000 passes make 100,000 calls.
    for (int i = 0; i < kCalls; i += 4) {
        door.CallStatic("LogEvent", {std::string("事件🎮"), std::string("{\"i\":\"数\"}"), i});
        door.CallStatic("PhoneShake", {i, 2});
        answered += door.CallStaticString("GetOnlineValue", {std::string("键🎮")}) == "值𠀀";
        answered += door.CallStaticBool("isVideoLoaded", {});
    }
    // Two of the four calls in a pass add 1 when their result is right, which gives 50,000.
    EXPECT_EQ(answered, kCalls / 2);
    // The record counts calls on the SDK class only; the script's own setOnlineValue call above is
    // not in it.
    EXPECT_EQ(JavaCallCount(), kCalls);
    // Stricter than the check in TearDown: no output of any kind is allowed, not just no warnings.
    EXPECT_EQ(TestJvm::OutputSince(jvmOutputMark), "");
}

// The check above can fail: the capture sees -Xcheck:jni's warning for local references
// that are never released (made on a thread of its own, whose references die with it).
TEST_F(JniTest, TheCapturedJvmOutputShowsJniWarnings) {
    std::thread leaker([&] {
        JNIEnv& env = *engine::ThreadEnv(vm);
        std::vector<jobject> refs;
        // JNI promises room for 16 local references unless more is asked for. These 40 are all
        // alive at once, since they are released only in the loop after this one.
        for (int i = 0; i < 40; ++i)
            refs.push_back(env.NewStringUTF("leak"));
        for (jobject ref : refs)
            env.DeleteLocalRef(ref);
    });
    leaker.join();
    const std::string warnings = TestJvm::JniWarnings(TestJvm::OutputSince(jvmOutputMark));
    EXPECT_THAT(warnings, HasSubstr("JNI local refs"));
    // TearDown reads the output from this mark on; with the old mark it would find the warning
    // provoked here and fail the test.
    jvmOutputMark = TestJvm::OutputMark();  // expected: not this test's failure
}

}  // namespace
