/*
 * Checks the time helpers: formatting seconds as text, reading the clock, and running callbacks
 * after a delay. The clock tests bracket a reading between two system clock readings or allow a
 * tolerance, because time moves on while they run. The timer tests create a world, arm their
 * timers, then step it in frames of 1/60 s, so the frame in which a callback runs can be worked
 * out in advance.
 */
#include "framework/time_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/world.h"

namespace {

TEST(TimeUtilTest, FormatSecondWritesHoursMinutesSeconds) {
    struct Case {
        float time;
        const char* expected;
    };
    // Fractions are cut off, not rounded: 59.9 stays at 59 seconds. Hours do not wrap at a day, so
    // 360000 / 3600 gives a three-digit 100. A negative time is its positive text with a minus in
    // front, but -0.0 gets no sign.
    const Case cases[] = {
        {0.0f, "00:00:00"},         {62.0f, "00:01:02"},    {59.9f, "00:00:59"},
        {3600.0f, "01:00:00"},      {86399.0f, "23:59:59"}, {360000.0f, "100:00:00"},
        {-0.0f, "00:00:00"},        {-62.0f, "-00:01:02"},  {3723.5f, "01:02:03"},
        {-360062.0f, "-100:01:02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(TimeUtil::FormatSecond(c.time), c.expected);
    }
}

std::int64_t UtcMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Sets the process time zone for one test and puts the old one back.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        // The value is copied into a string at once, because the pointer from getenv may stop
        // being valid when setenv changes the variable.
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
        // The C library keeps the zone it has parsed; tzset makes it read TZ again.
        tzset();
    }
    ~TimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    // Empty when TZ was not set at all. That differs from a TZ set to an empty string, so the
    // destructor unsets it in that case.
    std::optional<std::string> previous_;
};

TEST(TimeUtilTest, GetTimeIsLocalWallClockReadAsUtc) {
    struct Case {
        const char* zone;
        std::int64_t offsetMs;
    };
    // POSIX zone strings count hours west of UTC, so the sign is reversed: EAST-2 is two hours
    // ahead, +7200000 ms, and WEST5 is five behind, -18000000 ms.
    const Case cases[] = {{"UTC0", 0}, {"EAST-2", 2 * 3600 * 1000}, {"WEST5", -5 * 3600 * 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        const TimeZone zone(c.zone);
        const std::int64_t before = UtcMilliseconds();
        const std::int64_t local = TimeUtil::GetTime();
        const std::int64_t after = UtcMilliseconds();
        EXPECT_GE(local - c.offsetMs, before - 1);
        EXPECT_LE(local - c.offsetMs, after + 1);
    }
}

TEST(TimeUtilTest, GetSecondCountsFromTheEpoch) {
    const double now = static_cast<double>(UtcMilliseconds()) / 1000.0;
    // A float holds present-day seconds only to 128 s.
    EXPECT_NEAR(static_cast<double>(TimeUtil::GetSecond()), now, 256.0);
    EXPECT_EQ(TimeUtil::_dateTime1970.time_since_epoch().count(), 0);
}

constexpr double kFrame = 1.0 / 60.0;

TEST(SetTimeout, LaterArmedShorterTimerRunsFirstAndNeverInsideTheCall) {
    engine::World world;
    std::vector<std::pair<char, std::uint64_t>> ran;
    TimeUtil::SetTimeout([&] { ran.emplace_back('a', world.time().frameCount); }, 1.0f);
    TimeUtil::SetTimeout([&] { ran.emplace_back('b', world.time().frameCount); }, 0.2f);
    TimeUtil::SetTimeout([&] { ran.emplace_back('z', world.time().frameCount); }, 0.0f);
    EXPECT_TRUE(ran.empty());
    for (int i = 0; i < 70; ++i)
        world.Step(kFrame);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0], std::make_pair('z', std::uint64_t{1}));
    EXPECT_EQ(ran[1], std::make_pair('b', std::uint64_t{12}));
    EXPECT_EQ(ran[2], std::make_pair('a', std::uint64_t{60}));
}

TEST(SetTimeout, CountsRealTimeAndOutlivesTheObjectThatArmedIt) {
    engine::World world;
    // Stops scaled game time, so the timer can fall due only if it counts unscaled time.
    world.time().timeScale = 0;
    engine::SceneObject& armer = world.CreateObject("armer");
    engine::Handle<engine::SceneObject> handle(armer);
    bool sawAbsent = false;
    TimeUtil::SetTimeout([&] { sawAbsent = !handle; }, 0.5f);
    armer.Destroy();
    for (int i = 0; i < 31; ++i)
        world.Step(kFrame);
    EXPECT_TRUE(sawAbsent);
}

}  // namespace
