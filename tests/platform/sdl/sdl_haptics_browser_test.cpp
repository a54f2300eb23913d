/*
 * Pins down the edges of two small SDL helpers: how a rumble amplitude becomes a 16-bit motor
 * strength, and which addresses the browser helper turns away. Log output is part of the contract,
 * so LogCapture is created before the calls it watches.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/sdl_haptics.h"

namespace engine {
namespace {

TEST(SdlHaptics, AmplitudeBecomesMotorStrength) {
    // Half strength is 0.5 * 65535 = 32767.5, expected as 0x8000 (32768). Amplitudes outside 0 to
    // 1 are clamped.
    const std::vector<std::pair<float, int>> cases = {
        {0.0f, 0}, {1.0f, 0xFFFF}, {0.5f, 0x8000}, {-2.0f, 0}, {7.0f, 0xFFFF}};
    for (const auto& [amplitude, strength] : cases) {
        SCOPED_TRACE(amplitude);
        EXPECT_EQ(RumbleStrength(amplitude), strength);
    }
}

TEST(SdlHaptics, WithoutAControllerNothingHappensQuietly) {
    LogCapture log;
    SdlHaptics haptics;
    haptics.Emphasis(1.0f, 0.0f);
    haptics.Constant(1.0f, 0.0f, 0.5f);
    haptics.Constant(1.0f, 0.0f, -3.0f);
    EXPECT_TRUE(log.lines().empty());
}

TEST(SdlBrowser, RefusesWhatIsNotAWebAddress) {
    const std::vector<std::string> refused = {"file:///etc/passwd", "javascript:alert(1)",
                                              "https://",           "http://a b",
                                              "ftp://example.com",  "https://x\n--flag"};
    SdlBrowser browser;
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        // A new capture for each address keeps the count of one line per refusal.
        LogCapture log;
        browser.Open(url);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], ::testing::HasSubstr("refused"));
        EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
