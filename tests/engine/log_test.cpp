#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"

namespace {

// The native SDK's threads log while the game does: every line arrives whole, none is lost.
TEST(Log, LinesFromManyThreadsArriveWholeAndAllOfThem) {
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    engine::LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                engine::Log::Line("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_EQ(log.lines().size(), static_cast<std::size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_NE(log.Find("thread " + std::to_string(t) + " line " + std::to_string(kLines - 1)),
                  -1);
    }
}

TEST(Log, PrintableCutsAndMasksControlBytes) {
    EXPECT_EQ(engine::Log::Printable("a\nb\x7f"
                                     "c",
                                     80),
              "a?b?c");
    EXPECT_EQ(engine::Log::Printable("abcdef", 3), "abc");
}

}  // namespace
