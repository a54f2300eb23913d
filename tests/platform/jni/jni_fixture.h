#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/memory_preferences.h"
#include "engine/native_messages.h"
#include "engine/world.h"
#include "platform/headless/null_audio.h"
#include "platform/headless/recording_browser.h"
#include "platform/headless/recording_haptics.h"
#include "platform/jni/jni_native_sdk.h"
#include "platform/jni/native_bridge.h"
#include "test_jvm.h"

// The test JVM, the log, and a door on the SDK double's script (reset for every test).
// Every test also checks that -Xcheck:jni reported nothing while it ran, and leaves no
// answer of the double still on its way.
class JniTest : public testing::Test {
  protected:
    static constexpr const char* kSdkClass = "com.qorv.general.ad.AdSDK";
    static constexpr int kAnswerTimeoutMs = 5000;

    engine::LogCapture log{true};  // first, so it outlives everything that logs; echoed
    JavaVM& vm = TestJvm::Vm();
    std::size_t jvmOutputMark = TestJvm::OutputMark();
    engine::JniNativeSdk script{vm};

    JniTest() {
        script.OpenClass("com.inkbrawl.test.SdkDouble");
        script.CallStatic("reset", {});
    }
    void TearDown() override {
        EXPECT_TRUE(AnswersSent());
        EXPECT_EQ(TestJvm::JniWarnings(TestJvm::OutputSince(jvmOutputMark)), "");
    }

    // True once every answer the double has started is in the game's queue (or dropped).
    bool AnswersSent() { return script.CallStaticBool("awaitAnswers", {kAnswerTimeoutMs}); }
    std::vector<std::string> JavaCalls() { return Lines(script.CallStaticString("calls", {})); }
    std::vector<std::string> SenderThreads() {
        return Lines(script.CallStaticString("senderThreads", {}));
    }
    // Java threads log too: counted under the log's lock.
    int LogCount(std::string_view text) const { return log.Count(text); }
    int JavaCallCount() { return std::stoi(script.CallStaticString("callCount", {}).value()); }

    static std::vector<std::string> Lines(const std::optional<std::string>& text) {
        std::vector<std::string> lines;
        std::istringstream in(text.value_or(""));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

// The test host's current activity (the HMS build): com.inkbrawl.test.HostPlayer.
inline engine::JavaActivityField TestActivityField() {
    return {.playerClass = "com.inkbrawl.test.HostPlayer",
            .field = "currentActivity",
            .fieldType = "com.inkbrawl.test.TestActivity"};
}

// A world like the headless one, but whose native SDK is the JNI door and whose queue
// takes the messages NativeBridge.sendMessage brings. The world goes first, the route
// before the queue.
struct JniWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    explicit JniWorld(JavaVM& vm) : sdk(vm, TestActivityField()) {}

    engine::MemoryPreferences preferences;
    engine::NullAudioBackend audio{[this] { return world.time().time; }};
    engine::RecordingHaptics haptics;
    engine::JniNativeSdk sdk;
    engine::NativeMessageQueue messages;
    engine::NativeMessageRoute route{messages};
    engine::RecordingBrowser browser;
    engine::World world{engine::Services{.preferences = &preferences,
                                         .audio = &audio,
                                         .haptics = &haptics,
                                         .nativeSdk = &sdk,
                                         .nativeMessages = &messages,
                                         .browser = &browser}};

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }
};
