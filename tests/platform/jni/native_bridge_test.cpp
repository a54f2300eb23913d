/*
 * Follows a message from a Java thread into the game: a call through the bridge puts it in a
 * native queue, and a later step of the world hands it to the components of the named object on
 * the main thread. The tests send through the fixture's script, check that the sending is over,
 * and only then step the world or drain the queue, so nothing is still on its way when they look.
 * A probe component notes where and when each message arrives. The remaining tests cover messages
 * that cannot be delivered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/component.h"
#include "engine/native_messages.h"
#include "jni_fixture.h"
#include "platform/jni/native_bridge.h"

namespace {

using testing::ElementsAre;

// Records the messages it is sent, with the thread and frame they arrived on.
class MessageProbe : public engine::Component {
  public:
    struct Received {
        std::string method;
        std::string argument;
        std::thread::id thread;
        std::uint64_t frame = 0;
    };
    std::vector<Received> received;

    bool OnMessage(std::string_view method, const std::string& argument) override {
        // Thread and frame are read here, at delivery, so they tell where the message arrived and
        // not where it was sent from.
        received.push_back(
            {std::string(method), argument, std::this_thread::get_id(), world().time().frameCount});
        return true;
    }
};

class NativeBridgeTest : public JniTest {
  protected:
    void Send(const std::string& object, const std::string& method, const std::string& argument) {
        script.CallStatic("send", {object, method, argument});
        // A failed assertion leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(AnswersSent());
    }
};

TEST_F(NativeBridgeTest, AMessageFromAJavaThreadIsDeliveredOnTheMainThreadAtTheNextFrame) {
    JniWorld env(vm);
    auto& probe = env.world.CreateObject("AdManager").AddComponent<MessageProbe>();
    env.Step();
    // JNI's modified UTF-8 writes the emoji as two surrogates of three bytes each, while standard
    // UTF-8 uses four bytes, so the exact comparison below fails if the bridge takes one for the
    // other.
    Send("AdManager", "AfterPay", "success&订单🎮");
    EXPECT_THAT(SenderThreads(), ElementsAre(testing::StartsWith("sdk-answer-")));
    EXPECT_TRUE(probe.received.empty());  // queued, not called from the Java thread
    // Read after the message is queued and before the step, so delivery must show exactly one
    // frame more.
    const std::uint64_t frame = env.world.time().frameCount;
    env.Step();
    ASSERT_EQ(probe.received.size(), 1u);
    EXPECT_EQ(probe.received[0].method, "AfterPay");
    EXPECT_EQ(probe.received[0].argument, "success&订单🎮");
    EXPECT_EQ(probe.received[0].thread, std::this_thread::get_id());
    EXPECT_EQ(probe.received[0].frame, frame + 1);
}

TEST_F(NativeBridgeTest, MessagesFromManyJavaThreadsAllArrive) {
    JniWorld env(vm);
    auto& probe = env.world.CreateObject("AdManager").AddComponent<MessageProbe>();
    constexpr int kMessages = 50;
    for (int i = 0; i < kMessages; ++i)
        script.CallStatic("send", {std::string("AdManager"), std::string("AfterPlayInterstitial"),
                                   std::to_string(i)});
    // Checked once after the loop and not after each call, so the sends are free to overlap.
    ASSERT_TRUE(AnswersSent());
    env.Step();
    ASSERT_EQ(probe.received.size(), static_cast<std::size_t>(kMessages));
    // Arrival order is left open. Each argument is its own index, so 50 messages that mark 50
    // different slots prove that none was lost or doubled.
    std::vector<bool> seen(kMessages);
    for (const auto& r : probe.received)
        seen.at(static_cast<std::size_t>(std::stoi(r.argument))) = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kMessages);
}

TEST_F(NativeBridgeTest, AMessageForAnUnknownObjectIsLoggedAndTheGameGoesOn) {
    JniWorld env(vm);
    auto& probe = env.world.CreateObject("AdManager").AddComponent<MessageProbe>();
    // The undeliverable message goes first: the arrival of the second shows that the failure did
    // not hold up the queue.
    Send("NoSuchObject", "AfterPlayVideo", "success");
    Send("AdManager", "AfterPlayVideo", "success");
    env.Step(2);
    EXPECT_TRUE(log.Contains("native message AfterPlayVideo to \"NoSuchObject\" has no receiver"));
    EXPECT_EQ(probe.received.size(), 1u);
}

TEST_F(NativeBridgeTest, MessagesWhileNoGameRunsAreDroppedWithALogLine) {
    Send("AdManager", "AfterPlayVideo", "before");
    {
        engine::NativeMessageQueue queue;
        // Declared after the queue it refers to, so it is destroyed before it.
        const engine::NativeMessageRoute route(queue);
        Send("AdManager", "AfterPlayVideo", "during");
        const std::vector<engine::NativeMessage> got = queue.Drain();
        // Exactly one: the message sent before the route existed was not kept for later delivery.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], (engine::NativeMessage{"AdManager", "AfterPlayVideo", "during"}));
    }
    // Route and queue are gone: the message must not reach the freed queue.
    Send("AdManager", "AfterPlayVideo", "after");
    // The two lines come from "before" and "after"; "during" had a route and adds none.
    EXPECT_EQ(LogCount("native message AfterPlayVideo to \"AdManager\" dropped: the game is "
                       "not running"),
              2);
}

TEST_F(NativeBridgeTest, AMessageWithoutNamesIsDropped) {
    engine::NativeMessageQueue queue;
    const engine::NativeMessageRoute route(queue);
    JNIEnv& env = TestJvm::Env();
    const jclass bridge = env.FindClass("com/inkbrawl/NativeBridge");
    ASSERT_NE(bridge, nullptr);
    const jmethodID send = env.GetStaticMethodID(
        bridge, "sendMessage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_NE(send, nullptr);
    const jstring object = env.NewStringUTF("AdManager");
    // The object name is valid and the method name is null, so one missing name is enough to drop
    // the message.
    env.CallStaticVoidMethod(bridge, send, object, nullptr, nullptr);
    // Checked first because few JNI functions may be called while an exception is pending.
    ASSERT_FALSE(env.ExceptionCheck());
    // This thread does not return to a Java caller that would free its local references, so they
    // are released by hand.
    env.DeleteLocalRef(object);
    env.DeleteLocalRef(bridge);
    EXPECT_TRUE(queue.Drain().empty());
    EXPECT_TRUE(log.Contains("NativeBridge.sendMessage without an object or a method name"));
}

}  // namespace
