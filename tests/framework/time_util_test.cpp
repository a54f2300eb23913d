#include "framework/time_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

TEST(TimeUtilTest, FormatSecondWritesHoursMinutesSeconds) {
    struct Case {
        float time;
        const char* expected;
    };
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
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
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
    std::optional<std::string> previous_;
};

TEST(TimeUtilTest, GetTimeIsLocalWallClockReadAsUtc) {
    struct Case {
        const char* zone;
        std::int64_t offsetMs;
    };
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

}  // namespace
