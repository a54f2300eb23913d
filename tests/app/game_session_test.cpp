#include <gtest/gtest.h>

#include <string>

#include "app/game_session.h"
#include "app/win_dialog_session.h"
#include "engine/log.h"
#include "platform/headless/desktop_sdk_simulation.h"

namespace {

// A desktop has no ad network: left alone, the game runs without ads and a rewarded video
// pays at once; the two-second simulation plays only when a platform that has it is asked
// for.
TEST(GameSessionPlatform, WithoutAPlatformAVideoPaysAtOnceAndOnlyGooglePlayOrHmsSimulate) {
    struct Case {
        const char* platform;  // nullptr: the session's default
        bool simulated;
    };
    const Case cases[] = {
        {nullptr, false}, {"NoAD", false},  {"AppStore", false}, {"GooglePlay", true},
        {"HMS", true},    {"Steam", false},  // a name the game does not know is run without ads,
                                             // and said so
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform ? c.platform : "default");
        engine::LogCapture log;
        app::SessionConfig config;
        config.memoryPreferences = true;
        if (c.platform)
            config.platform = c.platform;
        WinDialogSession s(config);
        ASSERT_NE(s.dialog(), nullptr);
        EXPECT_EQ(log.Contains("【AdManager】No Ad"), !c.simulated);
        EXPECT_EQ(s.session().sdkSimulation() != nullptr, c.simulated);
        if (c.platform && std::string(c.platform) == "Steam") {
            EXPECT_TRUE(log.Contains("unknown platform \"Steam\": running without ads (NoAD)"));
        }

        const float before = GameManager::I->coin();
        ASSERT_TRUE(s.Tap("BtnGet"));
        const WinDialog& dialog = *s.dialog();
        const float paid = before + 100 * dialog.mult;
        if (c.simulated) {
            EXPECT_TRUE(log.Contains("[desktop sdk] video plays for 2 s"));
            s.StepSeconds(1.9);
            EXPECT_FLOAT_EQ(GameManager::I->coin(), before) << "paid before the video ended";
            EXPECT_FALSE(dialog.isClosed);
            s.StepSeconds(0.1);
        } else {
            EXPECT_FALSE(log.Contains("[desktop sdk]"));
        }
        EXPECT_TRUE(dialog.isClosed);
        EXPECT_FLOAT_EQ(GameManager::I->coin(), paid);
        EXPECT_TRUE(log.Contains("【AdManager】AfterPlayVideosuccess"));
    }
}

}  // namespace
