#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "app/autoplay_bot.h"
#include "app/game_session.h"
#include "engine/log.h"

// Present only in a build with the address sanitizer, whose allocator glibc's statistics do
// not see.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    int value = 0;
    if (!text || !*text)
        return fallback;
    const std::string_view view(text);
    const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
    return ec == std::errc() && end == view.data() + view.size() && value > 0 ? value : fallback;
}

// The game talks on every level: its lines go nowhere while this lives, so they cannot pile up.
class QuietLog {
  public:
    QuietLog() : previous_(engine::Log::SetSink([](std::string_view) {})) {}
    ~QuietLog() { engine::Log::SetSink(std::move(previous_)); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

  private:
    engine::Log::Sink previous_;
};

constexpr double kMiB = 1024.0 * 1024.0;

struct Memory {
    double residentMiB = 0;  // the process's resident set
    double heapMiB = 0;      // bytes handed out by the allocator and not yet freed

    std::string Text() const {
        return "resident " + std::to_string(residentMiB) + " MiB, heap " + std::to_string(heapMiB) +
               " MiB";
    }
};

// Everything counts, the headless stand-ins' records of sounds and vibrations too.
Memory Measure() {
    Memory m;
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    m.residentMiB =
        static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
    if (__sanitizer_get_current_allocated_bytes) {
        m.heapMiB = static_cast<double>(__sanitizer_get_current_allocated_bytes()) / kMiB;
    } else {
        const struct mallinfo2 info = mallinfo2();
        m.heapMiB = static_cast<double>(info.uordblks + info.hblkhd) / kMiB;
    }
    return m;
}

// The bot plays level after level in one game; the memory after the last level is within a
// tenth of the memory after an early one, so nothing piles up from level to level. The test
// suite plays a short version; tools/soak/run.sh plays 1,000 levels.
TEST(Soak, MemoryStaysFlatOverManyLevels) {
    const int early = FromEnvironment("INKBRAWL_SOAK_EARLY", 6);
    const int levels = FromEnvironment("INKBRAWL_SOAK_LEVELS", 20);
    ASSERT_LT(early, levels);
    Memory atEarly;
    Memory atEnd;
    {
        const QuietLog quiet;
        app::SessionConfig config;
        config.memoryPreferences = true;
        config.seed = 1;
        // Ads, videos and their answers come and go on every level: none may pile up either.
        config.platform = "GooglePlay";
        app::GameSession session(config);
        app::AutoplayBot bot(levels);
        engine::World& world = session.world();
        world.SetInputPoller([&] { bot.Apply(world, {750, 1334}); });
        session.Boot();
        while (!bot.finished() && !bot.stuck(world)) {
            const int ended = bot.tally().ended;
            session.StepFrames(1);
            if (bot.tally().ended != ended && bot.tally().ended == early)
                atEarly = Measure();
        }
        atEnd = Measure();
        ASSERT_TRUE(bot.finished()) << "the bot got stuck: " << bot.Summary();
        std::cout << "soak: " << bot.Summary() << "\n  after level " << early << ": "
                  << atEarly.Text() << "\n  after level " << levels << ": " << atEnd.Text()
                  << std::endl;
    }
    EXPECT_LE(atEnd.heapMiB, atEarly.heapMiB * 1.1);
    // Under the address sanitizer freed memory waits in quarantine and the resident set grows
    // with it: there only the heap is held to the bound.
    if (!__sanitizer_get_current_allocated_bytes) {
        EXPECT_LE(atEnd.residentMiB, atEarly.residentMiB * 1.1);
    }
}

}  // namespace
