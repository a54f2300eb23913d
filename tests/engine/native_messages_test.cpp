/*
 * Checks a queue that takes messages through Post, from several threads if need be, and hands them
 * over in order through Drain, which leaves it empty. One test stays on a single thread; the other
 * drains while posters run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/native_messages.h"

namespace engine {
namespace {

TEST(NativeMessageQueue, DrainsInPostingOrderAndEmpties) {
    NativeMessageQueue queue;
    queue.Post("AdManager", "AfterPlayVideo", "success");
    queue.Post("AdManager", "AfterPay", "fail&x");
    const std::vector<NativeMessage> expected = {{"AdManager", "AfterPlayVideo", "success"},
                                                 {"AdManager", "AfterPay", "fail&x"}};
    EXPECT_EQ(queue.Drain(), expected);
    EXPECT_TRUE(queue.Drain().empty());
}

// Posters on several threads while the main thread drains: nothing lost, nothing doubled,
// and each thread's messages keep their order.
TEST(NativeMessageQueue, TakesPostsFromManyThreadsWhileDraining) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    NativeMessageQueue queue;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.Post("T" + std::to_string(t), "M", std::to_string(i));
            }
            ++finished;
        });
    }
    std::vector<int> next(kThreads, 0);
    int received = 0;
    bool inOrder = true;
    // objectName carries the thread (T2 is thread 2) and argument the running number, so a lost,
    // doubled or swapped message no longer equals next[t].
    const auto take = [&] {
        for (const NativeMessage& m : queue.Drain()) {
            const int t = std::stoi(m.objectName.substr(1));
            inOrder = inOrder && std::stoi(m.argument) == next[t];
            ++next[t];
            ++received;
        }
    };
    while (finished < kThreads)
        take();
    for (auto& p : posters)
        p.join();
    // A poster can post its last messages after the loop's last Drain and still raise finished
    // before the loop looks again, so the rest is taken here.
    take();
    EXPECT_EQ(received, kThreads * kPerThread);
    EXPECT_TRUE(inOrder);
}

}  // namespace
}  // namespace engine
