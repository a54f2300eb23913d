#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/browser.h"
#include "engine/log.h"
#include "platform/headless/recording_browser.h"

namespace engine {
namespace {

TEST(Browser, AcceptsOnlyWebAddresses) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com/privacy.html", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#d", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"ftp://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {" https://example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsWebAddress(c.url), c.accepted);
    }
}

TEST(RecordingBrowser, RecordsAndLogsWhatItOpensAndRefusesTheRest) {
    LogCapture log;
    RecordingBrowser browser;
    browser.Open("https://example.com/agreement");
    browser.Open("file:///etc/passwd");
    // The escape ends before the y, which is no hex digit. The control character must show as '?'
    // in the log, so that an address cannot put raw control codes there.
    browser.Open("intent://x\x01y");
    EXPECT_THAT(browser.opened(), ::testing::ElementsAre("https://example.com/agreement"));
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "open url https://example.com/agreement");
    EXPECT_THAT(log.lines()[1], ::testing::StartsWith("refused to open \"file:///etc/passwd\""));
    EXPECT_THAT(log.lines()[2], ::testing::HasSubstr("intent://x?y"));
}

}  // namespace
}  // namespace engine
