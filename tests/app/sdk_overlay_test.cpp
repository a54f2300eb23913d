#include "app/sdk_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_renderer.h"
#include "app/game_session.h"
#include "app/win_dialog_session.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "framework/fw.h"
#include "game/game_manager.h"
#include "platform/headless/desktop_sdk_simulation.h"
#include "services/ad_manager.h"
#include "support/fake_font_service.h"
#include "support/recording_render_device.h"

namespace app {
namespace {

app::SessionConfig Simulated(bool answerSuccess) {
    app::SessionConfig config;
    config.memoryPreferences = true;
    config.platform = "GooglePlay";
    config.sdkAnswerSuccess = answerSuccess;
    return config;
}

// What the overlay shows now; "" when it shows nothing.
std::string Shows(DrawSession& s) {
    const auto view = SdkOverlayOf(*s.session().sdkSimulation());
    if (!view)
        return "";
    return std::string(view->playing ? "playing " : "answered ") + view->what + ": " + view->detail;
}

bool Playing(DrawSession& s) {
    const auto view = SdkOverlayOf(*s.session().sdkSimulation());
    return view && view->playing;
}

struct PressCase {
    const char* what;
    bool winDialog;  // at the win dialog, else at the draw screen
    const char* button;
    bool answerSuccess;
    const char* answer;
};

// Presses the case's button and follows the overlay until it is gone.
void PressAndWatch(DrawSession& s, const PressCase& c) {
    const std::string what = c.what;
    ASSERT_NE(s.session().sdkSimulation(), nullptr);
    // Fetching the online values plays nothing.
    EXPECT_EQ(Shows(s), "");
    ASSERT_TRUE(s.Tap(c.button));
    EXPECT_EQ(Shows(s), "playing " + what + ": 2.0 s left");
    s.StepSeconds(1);
    EXPECT_EQ(Shows(s), "playing " + what + ": 1.0 s left");
    int frames = 0;
    while (frames < 120 && Playing(s)) {
        EXPECT_NE(Shows(s), "playing " + what + ": 0.0 s left");
        s.Step();
        ++frames;
    }
    // Of its 120 frames, the press's own and the second since have gone by.
    EXPECT_EQ(frames, 59);
    const std::string answered = "answered " + what + ": " + c.answer;
    EXPECT_EQ(Shows(s), answered);
    const auto view = SdkOverlayOf(*s.session().sdkSimulation());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->failed, std::string(c.answer) == "fail");
    s.StepSeconds(kSdkAnswerShownSeconds - 0.1);
    EXPECT_EQ(Shows(s), answered);
    s.StepSeconds(0.2);
    EXPECT_EQ(Shows(s), "");
}

// A press on the game's own buttons starts the simulated screen; the overlay names it and
// counts its seconds down, shows its answer for a moment, then goes.
TEST(SdkOverlay, NamesWhatPlaysCountsDownShowsTheAnswerThenGoes) {
    const PressCase cases[] = {
        {"video", true, "BtnGet", true, "success"},
        {"video", true, "BtnGet", false, "fail"},
        {"payment", false, "BtnNoAd", true, "success"},
        {"payment", false, "BtnNoAd", false, "fail"},
        {"interstitial", false, "BtnSet", true, "closed"},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " answering " + c.answer);
        if (c.winDialog) {
            WinDialogSession s(Simulated(c.answerSuccess));
            PressAndWatch(s, c);
        } else {
            DrawSession s(Simulated(c.answerSuccess));
            PressAndWatch(s, c);
        }
    }
}

// One screen at a time: a request while one plays is refused with a log line, and the one
// playing keeps its answer and its reward.
TEST(SdkOverlay, ASecondRequestWhileOnePlaysIsRefused) {
    DrawSession s(Simulated(true));
    engine::LogCapture log;
    int first = 0;
    int second = 0;
    std::vector<bool> paid;
    AdManager::I()->ShowVideo([&first] { ++first; });
    s.StepSeconds(0.5);
    AdManager::I()->ShowVideo([&second] { ++second; });
    AdManager::I()->ShowPay([&paid](bool ok) { paid.push_back(ok); });
    s.Step();
    EXPECT_EQ(paid, std::vector<bool>{false}) << "the refused payment is told so, once";
    EXPECT_EQ(Shows(s), "playing video: 1.5 s left");
    EXPECT_TRUE(log.Contains("[desktop sdk] ShowVideo refused: the video still plays"));
    EXPECT_TRUE(log.Contains("[desktop sdk] ShowPay refused: the video still plays"));
    s.StepSeconds(1.6);
    EXPECT_EQ(Shows(s), "answered video: success");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    s.StepSeconds(3);
    EXPECT_EQ(first, 1) << "no second answer comes";
    EXPECT_EQ(second, 0);
    EXPECT_EQ(paid.size(), 1u);
    AdManager::I()->ShowPay([](bool) {});
    s.Step();
    EXPECT_EQ(Shows(s), "playing payment: 2.0 s left") << "once it answered, the next may play";
}

// While the video plays it covers the game as a real one does: a second tap on the upgrade's
// video button reaches nothing, so one video gives one upgrade.
TEST(SdkOverlay, APlayingScreenTakesEveryPress) {
    DrawSession s(Simulated(true));
    GameManager::I->setCoin(40);
    s.Step(2);
    ASSERT_TRUE(s.world().FindObject("BtnUpgradeAttack"));
    ASSERT_TRUE(s.Tap("BtnUpgradeAttack"));
    ASSERT_TRUE(Playing(s));
    engine::LogCapture log;
    ASSERT_TRUE(s.Tap("BtnUpgradeAttack"));
    s.Key("space", true);
    s.Key("space", false);
    EXPECT_FALSE(log.Contains("ShowVideo")) << "the tap under the video reached the button";
    s.StepSeconds(2.5);
    EXPECT_EQ(GameManager::I->attackLevel, 2);
    EXPECT_EQ(GameManager::I->coin(), 40.0f);
    ASSERT_TRUE(s.Tap("BtnUpgradeAttack"));
    EXPECT_TRUE(Playing(s)) << "uncovered, the button answers again";
}

// The real game drawn through RenderFrame into a recording device: the overlay comes after
// everything else, in the game's own picture.
class SdkOverlayFrame : public testing::Test {
  protected:
    void Boot(const std::string& platform, engine::Vec2 output) {
        device.SetOutputSize(output);
        SessionConfig config;
        config.memoryPreferences = true;
        config.platform = platform;
        // One world runs at a time: the last one goes before the next is made.
        session.reset();
        session = std::make_unique<GameSession>(config, PlatformBackends{&device, &fonts});
        session->Boot();
        session->StepSeconds(3);
    }
    // Draws one frame; the texts it rendered, in order.
    std::vector<std::string> Frame() {
        fonts.rendered.clear();
        RenderFrame(session->world(), device);
        std::vector<std::string> texts;
        for (const auto& r : fonts.rendered)
            texts.push_back(r.text);
        return texts;
    }
    static engine::Rect Bounds(const RecordingRenderDevice::Draw& d) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& v : d.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Index of the first flat draw with these bounds, or -1.
    int FlatDraw(engine::Rect bounds) const {
        for (std::size_t i = 0; i < device.draws.size(); ++i) {
            if (!device.draws[i].texture && Bounds(device.draws[i]) == bounds)
                return static_cast<int>(i);
        }
        return -1;
    }

    RecordingRenderDevice device;
    FakeFontService fonts;
    std::unique_ptr<GameSession> session;
};

TEST_F(SdkOverlayFrame, IsDrawnLastOverTheWholeGamePictureWhileAVideoPlays) {
    for (const engine::Vec2 output : {engine::Vec2{750, 1334}, engine::Vec2{1000, 1334}}) {
        SCOPED_TRACE(std::to_string(output.x) + " px wide");
        Boot("GooglePlay", output);
        const std::vector<std::string> before = Frame();
        EXPECT_EQ(std::count(before.begin(), before.end(), "desktop SDK simulation"), 0);
        const std::size_t uiDraws = device.draws.size();

        AdManager::I()->ShowVideo([] {});
        session->StepFrames(1);
        const std::vector<std::string> texts = Frame();
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
                  (std::vector<std::string>{"desktop SDK simulation", "video", "2.0 s left"}));
        // The veil over the game's screen (the canvas's), then the band, after all the UI.
        const engine::Vec2 screen = Fw::canvas->screenSize();
        const int veil = FlatDraw({0, 0, screen.x, screen.y});
        const int band = FlatDraw({0, screen.y * 0.5f - 150, screen.x, 300});
        EXPECT_GE(veil, static_cast<int>(uiDraws));
        EXPECT_EQ(band, veil + 1);
        // Then the bar's track and fill and the three lines, each over its shadow: nothing
        // of the game's comes after.
        EXPECT_EQ(device.draws.size() - static_cast<std::size_t>(band), 1u + 2u + 3u * 2u);

        session->StepSeconds(2 + kSdkAnswerShownSeconds);
        const std::vector<std::string> after = Frame();
        EXPECT_EQ(std::count(after.begin(), after.end(), "desktop SDK simulation"), 0);
        EXPECT_LT(FlatDraw({0, screen.y * 0.5f - 150, screen.x, 300}), 0)
            << "the picture is the game's again";
    }
}

TEST_F(SdkOverlayFrame, WithoutTheSimulationNothingIsDrawnOverTheGame) {
    Boot("NoAD", {750, 1334});
    AdManager::I()->ShowVideo([] {});
    session->StepFrames(1);
    const std::vector<std::string> texts = Frame();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "desktop SDK simulation"), 0);
    EXPECT_LT(FlatDraw({0, 1334 * 0.5f - 150, 750, 300}), 0);
}

}  // namespace
}  // namespace app
